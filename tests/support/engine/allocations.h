#pragma once

#include "base/function_ref.h"

namespace sw::test {

/// The heap allocations that this thread makes during `action`. It takes the sanitizers to count them; without, 0.
int CountAllocations(FunctionRef<void()> action);

}  // namespace sw::test

#pragma once

#include "base/function_ref.h"

namespace sw::test {

/// How often this thread allocates during `action`. The address sanitizer does the counting; without it, 0.
int CountAllocations(FunctionRef<void()> action);

}  // namespace sw::test

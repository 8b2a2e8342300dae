#pragma once

#include "base/type.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry);

}  // namespace sw::KVT

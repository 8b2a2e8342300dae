/*
 * Declares the one call that registers the core rewards types.
 */
#pragma once

#include "base/type.h"

namespace sw::TindraWeb3SDK {

void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace sw::TindraWeb3SDK

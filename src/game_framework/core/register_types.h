/*
 * Declares the one call that fills a type registry with the core classes.
 */
#pragma once

#include "base/type.h"

namespace sw::KVT {

void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace sw::KVT

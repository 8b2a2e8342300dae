/*
 * Declares the single entry point that registers the rewards feature types.
 */
#pragma once

#include "base/type.h"

namespace sw::TindraWeb3SDK {

void RegisterFeatureTypes(TypeRegistry& registry);

}  // namespace sw::TindraWeb3SDK

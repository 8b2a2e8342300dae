/*
 * Declares the function that registers the home screens' types.
 */
#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::TindraWeb3SDK {

void RegisterHomeTypes(TypeRegistry& registry);

}  // namespace sw::TindraWeb3SDK

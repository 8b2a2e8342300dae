/*
 * Declares the registration entry point, with `TypeRegistry` forward declared because a reference
 * suffices.
 */
#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry);

}  // namespace sw::Halvex::CrossPromo

#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex {

/// The services over the outside SDKs, with their views, bridges and tester sections. A part of `RegisterTypes`.
void RegisterServiceTypes(TypeRegistry& registry);

}  // namespace sw::Halvex

#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex::Advertisements {

/// Ad mediation with its providers, and the business logic. A unit's providers are in the order of registration.
void RegisterTypes(TypeRegistry& registry);

/// The service, the kinds with their controllers, and the selectors: no providers.
void RegisterMediationTypes(TypeRegistry& registry);

}  // namespace sw::Halvex::Advertisements

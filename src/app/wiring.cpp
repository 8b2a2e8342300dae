#include "app/wiring.h"

#include "base/type_registry.h"

namespace sw {

void RegisterAllTypes(TypeRegistry& registry) {
    (void)registry;
}

void ConnectModules() {
    // The modules' start hooks.
}

}  // namespace sw

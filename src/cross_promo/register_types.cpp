#include "cross_promo/register_types.h"

#include "base/type_registry.h"

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace sw::Halvex::CrossPromo

#include "rewards/home/register_types.h"

#include "base/type_registry.h"

namespace sw::TindraWeb3SDK {

void RegisterHomeTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace sw::TindraWeb3SDK

#include "cross_promo/register_types.h"

#include "base/type_registry.h"
#include "cross_promo/network/ad_filters.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<CrossPromoConfigNode, Android::AdFilterAndroid>();
}

void RegisterServiceTypes(TypeRegistry& registry) {
    registry.Add<CrossPromoService>();
}

}  // namespace sw::Halvex::CrossPromo

#include "cross_promo/register_types.h"

#include "base/type_registry.h"
#include "cross_promo/network/ad_filters.h"
#include "cross_promo/network/impression_targets.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<CrossPromoConfigNode, Android::AdFilterAndroid, TrackingEventsAndroid>();
    registry.Add<WebRequestImpressionTarget, DefaultImpressionTarget>();
    registry.Add<WaterfallSource::CrossPromoWaterfallSource, WaterfallSource::CrossPromoWaterfallSourceConfigNode>();
}

void RegisterServiceTypes(TypeRegistry& registry) {
    registry.Add<CrossPromoService>();
}

}  // namespace sw::Halvex::CrossPromo

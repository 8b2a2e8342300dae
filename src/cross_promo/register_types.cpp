/*
 * Enters the cross promotion types in the registry it is given: the service and its configuration,
 * tracking and click targets, ad providers, icon displays, the video player and the waterfall
 * source. The types travel as template arguments, grouped by area, and the function keeps no state
 * of its own.
 */
#include "cross_promo/register_types.h"

#include "base/type_registry.h"
#include "cross_promo/ads_provider/cross_promo_providers.h"
#include "cross_promo/ads_provider/cross_promo_tester_foldout.h"
#include "cross_promo/ads_provider/more_games_types.h"
#include "cross_promo/icons/interactive_icons_display.h"
#include "cross_promo/more_games/full_screen_hide_more_games_mock.h"
#include "cross_promo/network/ad_filters.h"
#include "cross_promo/network/click_targets.h"
#include "cross_promo/network/impression_targets.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/units/native_ad_video_player.h"
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"

namespace sw::Halvex::CrossPromo {

void RegisterTypes(TypeRegistry& registry) {
    // A type added to one of these calls must be declared at this point, so its header has to join
    // the includes above.
    registry.Add<CrossPromoService, CrossPromoConfigNode, Android::AdFilterAndroid, TrackingEventsAndroid>();
    registry.Add<WebRequestImpressionTarget, DefaultImpressionTarget, Android::ClickTargetAndroid, ClickTargetWeb>();
    registry.Add<AdvertisementsProvider::IMoreGamesAdResult, AdvertisementsProvider::MoreGames::MoreGamesController>();
    registry.Add<FullScreenHideMoreGamesMock>();
    using namespace Advertisements::CrossPromoProvider;
    // The using directive above lets the provider types be named without their namespace, and it
    // holds until the end of the function.
    registry.Add<CrossPromoInterstitialProvider, CrossPromoRewardedProvider, CrossPromoBannerProvider,
                 CrossPromoMoreGamesProvider, CrossPromoTesterGUIFoldout>();
    registry.Add<InteractiveIconsUiSingleDisplay, IconContainer, InteractiveIconsUiOverlay, SafeArea>();
    registry.Add<NativeAdVideoPlayer>();
    registry.Add<WaterfallSource::CrossPromoWaterfallSource, WaterfallSource::CrossPromoWaterfallSourceConfigNode>();
}

}  // namespace sw::Halvex::CrossPromo

/*
 * Turns ad activity and install attribution data into analytics events and user properties. Fills,
 * displays and failures go to Firebase alone, while clicks go to Facebook and the attribution
 * service, each behind its own flag. SetConfiguration works out those flags from the config node
 * and the remote values, first in the constructor and again whenever the remote values change. The
 * ad and click events that are sent also leave a line in eventHistory; user properties do not.
 */
#include "ads/business_logic/basic_analytics_tracking.h"

#include <cmath>

#include "ads/business_logic/business_logic_service.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "framework/logging/log.h"

namespace sw::Halvex::BusinessLogic {
namespace {

// Divides the pixel diagonal by the density to get inches. A 1600 x 1200 screen has a diagonal of
// 2000 pixels: at 320 dpi that is 6.25 inches and no tablet, at 240 dpi 8.33 inches and a tablet.
bool IsTablet() {
    constexpr double smallestDiagonalInches = 7;
    return std::hypot(Screen::Width(), Screen::Height()) / static_cast<double>(Screen::Dpi()) >= smallestDiagonalInches;
}

// A missing key and a null value both give nullopt, so callers handle them alike.
std::optional<std::string> TextOf(const Platform::ValueMap& data, std::string_view key) {
    const auto found = data.find(key);
    if (found == data.end() || std::holds_alternative<std::monostate>(found->second)) return std::nullopt;
    return Platform::ValueText(found->second);
}

}  // namespace

BasicAnalyticsTracking::BasicAnalyticsTracking(const BusinessLogicConfigNode& configNode) {
    if (sinks.firebase && !IsTablet()) {
        sinks.firebase->LogEventOnce("no_tablet");
        eventHistory.AddToHistory("firebase: no_tablet");
    }
    // Nothing has been fetched yet, so the flags start from the node's own values.
    SetConfiguration(configNode, {});
}

void BasicAnalyticsTracking::SetConfiguration(const BusinessLogicConfigNode& configNode,
                                              const RemoteSettings& remoteConfig) {
    // A remote value wins only if importing is on and the key is present. Every call starts again
    // from the node, so a key that disappears from the remote values brings the node's setting
    // back.
    const auto read = [&](const char* key, bool own) {
        return configNode.importFirebaseConfig ? remoteConfig.Flag(key).value_or(own) : own;
    };
    facebookMediationClickedEvents = read("MEDIATION_CLICK_FB", configNode.facebookMediationClickedEvents);
    mmpMediationClickedEvents = read("MEDIATION_CLICK_MMP", configNode.mmpMediationClickedEvents);
    facebookCrossPromotionClickedEvents = read("CP_CLICK_FB", configNode.facebookCrossPromotionClickedEvents);
    mmpCrossPromotionClickedEvents = read("CP_CLICK_MMP", configNode.mmpCrossPromotionClickedEvents);
}

void BasicAnalyticsTracking::ConversionDataReceived(const Platform::ValueMap& conversionData) {
    try {
        // Without a status neither the ad_network property nor the stored source changes, but
        // campaign and creative are still read below.
        if (const auto status = TextOf(conversionData, "af_status")) {
            const auto mediaSource = TextOf(conversionData, "media_source");
            // "Non-organic" with the media source "some_network" gives "some_network".
            // "Non-organic" without a media source, or with any other status, gives "organic".
            const std::string source = status == "Non-organic" && mediaSource ? *mediaSource : "organic";
            SetUserProperty("ad_network", source);
            Preferences::SetString(adSourcePrefsKey, source);
        }
        if (const auto campaign = TextOf(conversionData, "campaign")) SetUserProperty("campaign", *campaign);
        if (const auto creative = TextOf(conversionData, "af_ad")) SetUserProperty("creative", *creative);
    } catch (const std::exception& error) {
        Log::WarningFormat("AppsFlyerProvider :: onConversionDataSuccess :: {0}", error);
    }
}

void BasicAnalyticsTracking::ConversionDataFail(const std::string& error) {
    Log::WarningFormat("{0} :: {1} :: Fail to received conversion data with error => {2}", "BasicAnalyticsTracking",
                       "ConversionDataFail", error);
    // Only the user property changes; a source stored by an earlier success stays in the
    // preferences.
    SetUserProperty("ad_network", "unknown");
}

void BasicAnalyticsTracking::SetUserProperty(const std::string& name, const std::string& value) const {
    if (sinks.firebase) sinks.firebase->SetUserPropertyString(name, value);
}

void BasicAnalyticsTracking::TrackAdFill(const std::string& adType) {
    if (!sinks.firebase) {
        eventHistory.AddToHistory("No firebase service.");
        return;
    }
    sinks.firebase->LogEvent("ad_fill", {{"ad_type", adType}});
    eventHistory.AddToHistory("ad_fill: " + adType);
}

void BasicAnalyticsTracking::TrackAdDisplay(const std::string& adType, const std::string& placement) {
    if (!sinks.firebase) return;
    sinks.firebase->LogEvent("ad", {{"ad_type", adType}, {"ad_location", placement}});
    // A rewarded display sends two events, "ad" and then "ad_video", but adds one line to the
    // history.
    if (adType == BusinessLogicService::rewardedAdType)
        sinks.firebase->LogEvent("ad_video", {{"ad_location", placement}});
    eventHistory.AddToHistory("ad: " + adType + " - " + placement);
}

void BasicAnalyticsTracking::TrackAdFail(const std::string& adType, const std::string& placement) {
    if (!sinks.firebase) return;
    sinks.firebase->LogEvent("ad_fail", {{"ad_type", adType}, {"ad_location", placement}});
    eventHistory.AddToHistory("ad_fail: " + adType + " - " + placement);
}

// The kind of click picks both the event name and the pair of flags. With only
// mmpCrossPromotionClickedEvents on, a cross-promotion click sends "cp_click" to the attribution
// service and nothing to Facebook.
void BasicAnalyticsTracking::TrackAdClick(bool isCrossPromotion) {
    const std::string eventName = isCrossPromotion ? "cp_click" : "mediation_click";
    if (sinks.facebook && (isCrossPromotion ? facebookCrossPromotionClickedEvents : facebookMediationClickedEvents)) {
        sinks.facebook->LogEvent(eventName);
        eventHistory.AddToHistory("facebook: " + eventName);
    }
    if (sinks.attribution && (isCrossPromotion ? mmpCrossPromotionClickedEvents : mmpMediationClickedEvents)) {
        sinks.attribution->SendEvent(eventName);
        eventHistory.AddToHistory("mmp: " + eventName);
    }
}

}  // namespace sw::Halvex::BusinessLogic

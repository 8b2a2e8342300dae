/*
 * Forwards each ad impression to the analytics and attribution sinks and adds its revenue to a
 * lifetime total that drives milestone events. TrackAdImpression logs the impression directly but
 * moves the adding to the main thread. There AddRevenue raises the total first and then lets three
 * threshold calculators and the dynamic check compare against it. SetConfiguration decides which
 * install sources may trigger milestones and whether the dynamic one is wanted. The sinks are
 * optional, and each is tested before use.
 */
#include "ads/business_logic/ad_impression_tracking.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "engine/storage/preferences.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex::BusinessLogic {
namespace {

constexpr const char* levelPlayName = "LevelPlay";
// This must equal AlMaxProviderBase::mediationName, because MediationKind compares the text; if
// they differed, impressions from those providers would count as Custom.
constexpr const char* appLovinMaxName = "AlMAX";
constexpr const char* currency = "USD";

const char* MediationName(AdRevenueMediation kind) {
    if (kind == AdRevenueMediation::LevelPlay) return levelPlayName;
    return kind == AdRevenueMediation::AppLovinMax ? appLovinMaxName : "Custom";
}

AdRevenueMediation MediationKind(const std::string& name) {
    if (name == levelPlayName) return AdRevenueMediation::LevelPlay;
    return name == appLovinMaxName ? AdRevenueMediation::AppLovinMax : AdRevenueMediation::Custom;
}

std::string RevenueOver(float threshold) {
    return "ad_revenue_over_" + ToText(threshold);
}

// Firebase event names may hold only letters, digits and underscores, so a threshold written as
// 0.5 turns "ad_revenue_over_0.5" into "ad_revenue_over_0_5". The history keeps the dotted form
// where RevenueOver is recorded directly.
std::string AsEventName(std::string_view text) {
    return Replace(text, ".", "_");
}

}  // namespace

CustomAdImpressionInfo::CustomAdImpressionInfo(AdRevenueMediation mediationKind, std::string itsPlacement,
                                               double itsRevenue, std::string itsAdNetwork, std::string itsAdFormat,
                                               std::string itsAdUnitId)
    : AdImpressionInfo(MediationName(mediationKind), std::move(itsPlacement), itsRevenue, std::move(itsAdNetwork),
                       std::move(itsAdFormat), std::move(itsAdUnitId)) {}

// All three calculators work on the same lifetimeRevenue but on different thresholds of the config
// node. The configuration is applied at once with empty remote settings, so the local switches
// count before any remote values arrive.
AdImpressionTracking::AdImpressionTracking(const std::shared_ptr<BusinessLogicConfigNode>& configNode)
    : firebaseThresholdCalculator({configNode, &configNode->firebaseAdRevenueThresholds}, lifetimeRevenue),
      mmpThresholdCalculator({configNode, &configNode->mmpAdRevenueThresholds}, lifetimeRevenue),
      facebookThresholdCalculator({configNode, &configNode->facebookAdRevenueThresholds}, lifetimeRevenue) {
    SetConfiguration(*configNode, {});
}

void AdImpressionTracking::TrackAdImpression(const Advertisements::IAdImpressionInfo& impressionData) {
    const double revenue = impressionData.revenue;
    // Only the number is captured: the impression is a reference that may be gone by the time the
    // main thread runs this.
    ThreadUtility::ExecuteOnMainThread(WhileAlive(this, [this, revenue] { AddRevenue(revenue); }));

    const AdRevenueMediation kind = MediationKind(impressionData.mediation);
    if (sinks.firebase) {
        const std::string platform = kind == AdRevenueMediation::LevelPlay ? "ironSource" : "appLovinMAX";
        sinks.firebase->LogEvent("ad_impression", {{"ad_platform", platform},
                                                   {"ad_source", impressionData.adNetwork},
                                                   {"ad_format", impressionData.adFormat},
                                                   {"ad_unit_name", impressionData.placement},
                                                   {"currency", std::string(currency)},
                                                   {"value", revenue}});
    }
    if (sinks.attribution) {
        sinks.attribution->LogAdRevenue(impressionData.adNetwork, kind, revenue, currency,
                                        {{"ad_unit", impressionData.adFormat}});
    }
    if (sinks.firebase || sinks.attribution) {
        eventHistory.AddToHistory(Format("ad impression :{0} revenue {1} ({2}/{3}) ", impressionData.adFormat, revenue,
                                         kind, impressionData.adNetwork));
    }
}

void AdImpressionTracking::AddRevenue(double revenue) {
    // The total has to grow before the checks, or a milestone would be noticed one impression
    // late.
    lifetimeRevenue.Increase(revenue);
    firebaseThresholdCalculator.CalculateThreshold([this](float threshold) { SendFirebaseThreshold(threshold); });
    mmpThresholdCalculator.CalculateThreshold([this](float threshold) { SendMmpThreshold(threshold); });
    facebookThresholdCalculator.CalculateThreshold([this](float threshold) { SendFacebookThreshold(threshold); });
    CheckDynamicRevenue();
}

void AdImpressionTracking::SendFirebaseThreshold(float threshold) {
    if (!sinks.firebase) return;
    eventHistory.AddToHistory("firebase: " + RevenueOver(threshold));
    sinks.firebase->LogEventOnce(AsEventName(RevenueOver(threshold)));
}

void AdImpressionTracking::SendMmpThreshold(float threshold) {
    if (!mmpSources.Passes("IsMmpWhitelisted") || !sinks.attribution) return;
    sinks.attribution->SendEvent(AsEventName(RevenueOver(threshold)));
    eventHistory.AddToHistory(RevenueOver(threshold));
}

void AdImpressionTracking::SendFacebookThreshold(float threshold) {
    if (!facebookSources.Passes("IsFbWhitelisted") || !sinks.facebook) return;
    // Two decimals are fixed here, unlike in RevenueOver: 0.5 becomes "ad_revenue_0_50_usd".
    const std::string eventName = AsEventName(Format("ad_revenue_{0:0.00}_usd", threshold));
    sinks.facebook->LogEvent(eventName);
    eventHistory.AddToHistory(eventName);
}

bool AdImpressionTracking::AdSourceFilter::Passes(const char* check) const {
    // The blacklist wins over the whitelist, so a source on both is refused. Without a stored
    // source the name is "unknown", which passes when both lists are empty but fails a filled
    // whitelist that does not contain it.
    const std::string source = Preferences::GetString(adSourcePrefsKey, "unknown");
    const bool passes =
        std::ranges::count(blacklist, source) == 0 && (whitelist.empty() || std::ranges::count(whitelist, source) > 0);
    Log::InfoFormat("{0} :: {1} :: source=>{2} :: isWhitelisted=>{3}", "AdImpressionTracking", check, source, passes);
    return passes;
}

void AdImpressionTracking::CheckDynamicRevenue() {
    const bool isWanted = dynamicAdRevenueFacebook || dynamicAdRevenueMmp;
    // With the default threshold of 0.05, a total going from 0.03 to 0.06 passes this line and
    // raises the flag, and every later impression returns here. While neither service wants the
    // event, the flag is left alone.
    if (dynamicAdRevenueReached || !isWanted || lifetimeRevenue.Revenue() < dynamicAdRevenueThreshold) return;
    dynamicAdRevenueReached = true;
    if (dynamicAdRevenueFacebook && sinks.facebook) {
        constexpr const char* eventName = "ad_revenue_dynamic_fb";
        sinks.facebook->LogEvent(eventName);
        eventHistory.AddToHistory(eventName);
    }
    if (dynamicAdRevenueMmp && sinks.attribution) {
        constexpr const char* eventName = "ad_revenue_dynamic_mmp";
        sinks.attribution->SendEvent(eventName);
        eventHistory.AddToHistory(eventName);
    }
}

void AdImpressionTracking::SetConfiguration(const BusinessLogicConfigNode& configNode,
                                            const RemoteSettings& remoteConfig) {
    // Without the import, the local switches are the whole configuration and the remote lists are
    // ignored.
    if (!configNode.importFirebaseConfig) {
        dynamicAdRevenueFacebook = configNode.useDynamicRevenueFb;
        dynamicAdRevenueMmp = configNode.useDynamicRevenueMmp;
        return;
    }
    // A missing list becomes an empty one and replaces the old, so dropping a key from the remote
    // config lifts its restriction.
    const auto list = [&](const char* key) { return remoteConfig.List(key).value_or(std::vector<std::string>()); };
    facebookSources = {list("FB_REVENUE_WHITELIST"), list("FB_REVENUE_BLACKLIST")};
    mmpSources = {list("AF_REVENUE_WHITELIST"), list("AF_REVENUE_BLACKLIST")};
    if (remoteConfig.values) ReadDynamicRevenue(remoteConfig);
    // The remote flag can only switch these events on; false or a missing value leaves the
    // calculator as it was.
    if (remoteConfig.Flag("AF_TRACKING_IMPRESSION").value_or(false)) mmpThresholdCalculator.SetEventsEnabled(true);
}

void AdImpressionTracking::ReadDynamicRevenue(const RemoteSettings& remoteConfig) {
    // The flags are combined with |=, so a service switched on earlier stays on even if the remote
    // value is false.
    dynamicAdRevenueFacebook |= remoteConfig.Flag("AD_REVENUE_DYNAMIC_FB").value_or(false);
    dynamicAdRevenueMmp |= remoteConfig.Flag("AD_REVENUE_DYNAMIC_MMP").value_or(false);
    if (!dynamicAdRevenueFacebook && !dynamicAdRevenueMmp) return;
    // A missing threshold keeps the current one, while a text that is not a number falls back to
    // the default.
    if (const auto threshold = remoteConfig.Text("AD_REVENUE_DYNAMIC_THRESHOLD")) {
        dynamicAdRevenueThreshold = TryParseDouble(*threshold).value_or(defaultDynamicThreshold);
    }
    // Judged again against the new threshold: a total of 0.06 under a threshold of 0.05 counts as
    // already reached and sends nothing, whereas a threshold of 0.10 leaves the milestone open.
    dynamicAdRevenueReached = lifetimeRevenue.Revenue() >= dynamicAdRevenueThreshold;
}

}  // namespace sw::Halvex::BusinessLogic

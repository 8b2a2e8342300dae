/*
 * Records that the player paid and reports lifetime revenue milestones to Facebook and the
 * attribution service. A tracked purchase first raises the lifetime total, then runs both
 * threshold calculators on it, and finally stores the purchase status. Custom purchases skip the
 * total and the milestones. Status and time are kept in the preferences, so they survive a
 * restart.
 */
#include "ads/business_logic/iap_revenue_tracking.h"

#include "base/parse.h"
#include "base/text.h"
#include "engine/storage/preferences.h"
#include "framework/logging/log.h"

namespace sw::Halvex::BusinessLogic {
namespace {

constexpr const char* facebookPurchaseEvent = "custom_iap_fb_sdk";

/// "iap_revenue_over_4_990", "iap_revenue_over_10"
std::string RevenueOver(float threshold) {
    // The whole-number ending must go before the dot is replaced, or it would no longer match.
    // 4.99 passes through "4.990" to "4_990", and 10 through "10.000" to "10".
    return "iap_revenue_over_" + Replace(Replace(ToText(threshold, "0.000"), ".000", ""), ".", "_");
}

// No list leaves the calculator as it is, while a list replaces its thresholds entirely. Text that
// is not a number counts as 0 and is dropped along with negatives: "5", "abc", "-1" gives {0, 5}.
void ImportThresholds(ThresholdCalculator& calculator, const std::optional<std::vector<std::string>>& items) {
    if (!items) return;
    // A fresh configuration, so the node's own lists stay untouched; eventsEnabled has its default
    // of true here.
    const auto configuration = std::make_shared<ThresholdCalculatorConfiguration>();
    configuration->thresholds = {0};
    for (const std::string& item : *items) {
        if (const float threshold = TryParseFloat(item).value_or(0); threshold > 0) {
            configuration->thresholds.push_back(threshold);
        }
    }
    calculator.UpdateConfiguration(configuration);
}

}  // namespace

// Each calculator gets a pointer to one list inside the node that shares ownership of the whole
// node, so the list cannot outlive its owner. Both calculators work on the same lifetime total.
IapRevenueTracking::IapRevenueTracking(const std::shared_ptr<BusinessLogicConfigNode>& configNode)
    : mmpThresholdCalculator({configNode, &configNode->mmpIapRevenueThresholds}, lifetimeRevenue),
      facebookThresholdCalculator({configNode, &configNode->facebookIapRevenueThresholds}, lifetimeRevenue),
      wasPurchaseMade(Preferences::GetInt(purchaseMadePrefsKey) != 0) {
    const std::string storedTime = Preferences::GetString(lastPurchaseTimePrefsKey);
    if (const auto time = DateTime::TryParse(storedTime)) {
        lastPurchaseTime = *time;
    } else {
        Log::WarningFormat("Failed to parse last purchase time: {0}.", storedTime);
    }
}

void IapRevenueTracking::SetConfiguration(const BusinessLogicConfigNode& configNode,
                                          const RemoteSettings& remoteConfig) {
    if (!configNode.importFirebaseConfig) return;
    ImportThresholds(facebookThresholdCalculator, remoteConfig.List("IAP_REVENUE_FB_THRESHOLD_LIST"));
    ImportThresholds(mmpThresholdCalculator, remoteConfig.List("IAP_REVENUE_MMP_THRESHOLD_LIST"));
}

void IapRevenueTracking::TrackPurchase(const Purchase& purchase) {
    // Must come before the calculators, which work from the total. A cost that cannot be parsed
    // adds nothing, but the purchase is still reported and recorded.
    if (const auto cost = TryParseDouble(purchase.baseCost)) lifetimeRevenue.Increase(*cost);
    if (sinks.facebook) sinks.facebook->LogEvent(facebookPurchaseEvent);

    mmpThresholdCalculator.CalculateThreshold([this](float threshold) {
        // Tested inside the callback, so the calculation runs whether or not the sink exists. A
        // threshold of 5 is sent as "iap_revenue_over_5_mmp".
        if (!sinks.attribution) return;
        const std::string eventName = RevenueOver(threshold) + "_mmp";
        sinks.attribution->SendEvent(eventName);
        eventHistory.AddToHistory(eventName);
    });
    facebookThresholdCalculator.CalculateThreshold([this](float threshold) {
        if (!sinks.facebook) return;
        const std::string eventName = RevenueOver(threshold) + "_fb";
        sinks.facebook->LogEvent(eventName);
        eventHistory.AddToHistory(eventName);
    });
    RecordPurchase();
}

// The status is recorded even without Facebook; only the event and its history line depend on it.
void IapRevenueTracking::TrackCustomPurchase(double, const std::string&, const std::string&) {
    RecordPurchase();
    if (!sinks.facebook) return;
    sinks.facebook->LogEvent(facebookPurchaseEvent);
    eventHistory.AddToHistory(facebookPurchaseEvent);
    Log::InfoFormat("{0} :: {1}", "BusinessLogicService", "TrackCustomPurchase");
}

void IapRevenueTracking::RecordPurchase() {
    wasPurchaseMade = true;
    Preferences::SetInt(purchaseMadePrefsKey, 1);
    lastPurchaseTime = DateTime::Now();
    Preferences::SetString(lastPurchaseTimePrefsKey, lastPurchaseTime.ToString());
    // Raised last, so a listener that asks for the status or the time gets the new values.
    purchaseMade.Raise();
}

// Clears the status and its stored copy, but leaves the lifetime revenue alone and raises no
// event.
void IapRevenueTracking::ClearPurchaseStatus() {
    wasPurchaseMade = false;
    Preferences::DeleteKey(purchaseMadePrefsKey);
    lastPurchaseTime = DateTime::MinValue();
    Preferences::DeleteKey(lastPurchaseTimePrefsKey);
    Log::InfoFormat("{0} :: {1}", "BusinessLogicService", "ClearPurchaseStatus");
}

}  // namespace sw::Halvex::BusinessLogic

/*
 * Describes the settings that weigh cross promotion against mediation, and overwrites some of them
 * with Firebase remote values. `ImportConfig` picks the record for one kind of ad and starts
 * `Fetch`, at once or when remote config reports its initialization; `GetConfiguration` then
 * writes into that record. The selector holds the same record, so it sees new numbers without
 * being told, and polls `IsWaitingForFirebaseConfig` to learn when the import has ended.
 */
#include "ads/selectors/movra_config.h"

#include "ads/ad_result.h"
#include "base/parse.h"
#include "base/type_builder.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements::Selectors {
namespace {

constexpr const char* importerName = "MovraFirebaseConfigurationImporter";

/// Of each pair the first key that is present counts, whatever it holds.
struct RemoteKeys {
    std::array<const char*, 2> interval;
    std::array<const char*, 2> maxNumber;
    const char* revenueThreshold;
};

RemoteKeys GetFirebaseKeysForAdUnit(const Type& resultKind) {
    if (resultKind.Is<IInterstitialAdResult>()) {
        return {{"CPInterstitialInterval", "QorlInterstitialInterval"},
                {"CPInterstitialMaxNumber", "QorlInterstitialMaxNumber"},
                "MediationInterstitialRevenueThreshold"};
    }
    if (resultKind.Is<IRewardedAdResult>()) {
        return {{"CPRewardedInterval", "QorlRewardedInterval"},
                {"CPRewardedMaxNumber", "QorlRewardedMaxNumber"},
                "MediationRewardedRevenueThreshold"};
    }
    // Every other kind lands on the banner keys; `ImportConfig` stops for a kind without a record,
    // which leaves banners.
    return {{"CPBannerInterval", "QorlBannerInterval"},
            {"CPBannerMaxNumber", "QorlBannerMaxNumber"},
            "MediationBannerRevenueThreshold"};
}

std::optional<int> ReadInt(const RemoteConfigValues& values, const std::array<const char*, 2>& keys) {
    for (const char* key : keys) {
        // A present but unreadable value ends the search: with "abc" under `CPBannerInterval` and
        // "5" under `QorlBannerInterval` the result is empty, and the setting stays as it was.
        if (const auto found = values.find(key); found != values.end()) return TryParseInt(found->second);
    }
    return std::nullopt;
}

}  // namespace

void MovraSelectorAdUnitConfig::Describe(TypeBuilder<MovraSelectorAdUnitConfig>& type) {
    using Self = MovraSelectorAdUnitConfig;
    type.Field("mediationTimeout", &Self::mediationTimeout);
    type.Field("retryCount", &Self::retryCount);
    type.Field("cpAdInterval", &Self::cpAdInterval);
    type.Field("crossPromoMaxNumber", &Self::crossPromoMaxNumber);
    type.Field("revenueThreshold", &Self::revenueThreshold);
    type.Field("crossPromoAdMode", &Self::crossPromoAdMode);
}

void MovraSelectorConfigNode::Describe(TypeBuilder<MovraSelectorConfigNode>& type) {
    using Self = MovraSelectorConfigNode;
    type.Base<ConfigNode>();
    type.Field("importFirebaseConfig", &Self::importFirebaseConfig);
    type.Field("firebaseConfigWaitTimeoutMs", &Self::firebaseConfigWaitTimeoutMs);
    type.Field("interstitialConfiguration", &Self::interstitialConfiguration);
    type.Field("rewardedVideoConfiguration", &Self::rewardedVideoConfiguration);
    type.Field("bannerConfiguration", &Self::bannerConfiguration);
    type.Field("waitBeforeRetry", &Self::waitBeforeRetry);
}

// Hands out the node's own record, not a copy, so a write through the pointer changes the
// configuration for each holder.
std::shared_ptr<MovraSelectorAdUnitConfig> MovraSelectorConfigNode::RecordFor(const Type& resultKind) const {
    if (resultKind.Is<IInterstitialAdResult>()) return interstitialConfiguration;
    if (resultKind.Is<IRewardedAdResult>()) return rewardedVideoConfiguration;
    if (resultKind.Is<IBannerAdResult>()) return bannerConfiguration;
    return nullptr;
}

void MovraFirebaseConfigurationImporter::ImportConfig(const MovraSelectorConfigNode& node, const Type& itsResultKind) {
    resultKind = &itsResultKind;
    adUnitConfig = node.RecordFor(itsResultKind);
    if (!adUnitConfig) {
        Log::InfoFormat("[{0}] AdUnitConfig is null.", importerName);
        return;
    }
    firebaseService = Core::GetService<IFirebaseRemoteConfigService>();
    // Without a Firebase service the waiting flag stays false, so a selector is not held up.
    if (!firebaseService) return;

    // Set before `Fetch`, whose callbacks may clear it during the call; set afterwards, it could
    // stay true with no import running.
    isWaitingForFirebaseConfig = true;
    if (firebaseService->IsRemoteConfigInitialized()) {
        Fetch();
    } else {
        IRemoteConfigSource::firebaseRemoteConfigInitializedSuccessful.Subscribe(
            this, &MovraFirebaseConfigurationImporter::Fetch);
    }
}

void MovraFirebaseConfigurationImporter::Fetch() {
    if (!firebaseService) return;
    // The second callback ends the wait without changing a setting.
    firebaseService->FetchRemoteConfig(
        WhileAlive(this, [this](const RemoteConfigValues& values) { GetConfiguration(values); }),
        WhileAlive(this, [this] { isWaitingForFirebaseConfig = false; }));
}

void MovraFirebaseConfigurationImporter::GetConfiguration(const RemoteConfigValues& values) {
    Log::InfoFormat("[{0}] RemoteConfig fetched.", importerName);
    const RemoteKeys keys = GetFirebaseKeysForAdUnit(*resultKind);
    // Tests the optional, not the number, so a remote 0 is written too: here it lifts the limit,
    // and for the interval below it makes cross promotion a mere fallback.
    if (const auto maxNumber = ReadInt(values, keys.maxNumber)) adUnitConfig->crossPromoMaxNumber = *maxNumber;
    if (const auto interval = ReadInt(values, keys.interval)) {
        adUnitConfig->cpAdInterval = *interval;
        Log::InfoFormat("[{0}] CrossPromoAdInterval set from firebase for {1} {2}.", importerName, resultKind->Name(),
                        *interval);
    }
    if (const auto found = values.find(keys.revenueThreshold); found != values.end()) {
        // An unreadable number keeps the old threshold.
        adUnitConfig->revenueThreshold = TryParseDouble(found->second).value_or(adUnitConfig->revenueThreshold);
    }
    // Cleared last, so that a waiting selector goes on with the complete set.
    isWaitingForFirebaseConfig = false;
}

}  // namespace sw::Halvex::Advertisements::Selectors

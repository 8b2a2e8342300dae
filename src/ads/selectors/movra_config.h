#pragma once

#include <memory>
#include <string>

#include "base/enum.h"
#include "framework/config/config_node.h"
#include "framework/firebase/remote_config.h"

namespace sw::Halvex::Advertisements::Selectors {

enum class CrossPromoAdMode { Disabled, NoFillOnly, Interval };
SW_DESCRIBE_ENUM(CrossPromoAdMode, Disabled, NoFillOnly, Interval)

struct MovraSelectorAdUnitConfig {
    static void Describe(TypeBuilder<MovraSelectorAdUnitConfig>& type);

    static constexpr bool crossPromoPossibleFirst = true;
    // The two special values of `cpAdInterval`.
    static constexpr int crossPromoDisabled = -1;
    static constexpr int crossPromoAsFallback = 0;

    /// Milliseconds.
    int mediationTimeout = 15000;
    int retryCount = 3;
    /// Cross promotion goes first after this many mediation impressions.
    int cpAdInterval = crossPromoAsFallback;
    /// Impressions per run; below 1 there is no limit.
    int crossPromoMaxNumber = 0;
    /// Per thousand impressions. A mediation ad that pays less yields to cross promotion.
    double revenueThreshold = 0;
    /// No decision depends on it.
    CrossPromoAdMode crossPromoAdMode = CrossPromoAdMode::NoFillOnly;
};

class MovraSelectorConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "MovraSelectorConfigNode";
    static constexpr std::string_view defaultAssetName = "MOVRA Selector Config Node";
    static void Describe(TypeBuilder<MovraSelectorConfigNode>& type);

    std::string_view Key() const override { return configKey; }
    /// May be null.
    std::shared_ptr<MovraSelectorAdUnitConfig> RecordFor(const Type& resultKind) const;

    bool importFirebaseConfig = true;
    int firebaseConfigWaitTimeoutMs = 10000;
    std::shared_ptr<MovraSelectorAdUnitConfig> interstitialConfiguration;
    std::shared_ptr<MovraSelectorAdUnitConfig> rewardedVideoConfiguration;
    std::shared_ptr<MovraSelectorAdUnitConfig> bannerConfiguration;
    /// Milliseconds between two cycles of a selection.
    int waitBeforeRetry = 100;
};

/// Writes the remote values for one kind of ad into the node's own record.
class MovraFirebaseConfigurationImporter final : public Tracked {
public:
    void ImportConfig(const MovraSelectorConfigNode& node, const Type& itsResultKind);
    bool IsWaitingForFirebaseConfig() const { return isWaitingForFirebaseConfig; }

private:
    void Fetch();
    void GetConfiguration(const RemoteConfigValues& values);

    const Type* resultKind = nullptr;
    std::shared_ptr<MovraSelectorAdUnitConfig> adUnitConfig;
    Ref<IFirebaseRemoteConfigService> firebaseService;
    bool isWaitingForFirebaseConfig = false;
};

}  // namespace sw::Halvex::Advertisements::Selectors

#pragma once

#include <string>
#include <vector>

#include "framework/config/config_node.h"

namespace sw::Halvex::Advertisements {

inline constexpr const char* defaultSelector = "Halvex.Advertisements.Selectors.MovraSelector`1";
inline constexpr const char* defaultFallbackSelector = "Halvex.Advertisements.Selectors.FirstReadySelector`1";

struct AdvertisementsAdUnitConfiguration {
    static void Describe(TypeBuilder<AdvertisementsAdUnitConfiguration>& type);

    bool AutoPrepareOnFinished() const { return autoPrepare || autoPrepareOnFinished; }
    bool AutoPrepareOnPrepareFailed() const { return autoPrepare || autoRetryOnPrepareFailed; }

    std::string adUnitName;
    /// The name of the result interface that the unit serves.
    std::string adUnitResultType;
    std::string selectorType = defaultSelector;
    bool autoPrepare = true;
    bool autoPrepareOnFinished = true;
    bool autoRetryOnPrepareFailed = true;
};

class AdvertisementsConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "AdvertisementsConfigNode";
    static constexpr std::string_view defaultAssetName = "Advertisements Config Node";
    static void Describe(TypeBuilder<AdvertisementsConfigNode>& type);

    std::string_view Key() const override { return configKey; }
    void OnEnabled() override { InitializeTypes(); }
    void OnDeserialization() override { InitializeTypes(); }

    /// Gives every kind that has a controller an entry, and brings old selector names up to date.
    void InitializeTypes();
    /// The defaults for a kind without an entry.
    AdvertisementsAdUnitConfiguration GetConfigForAdUnit(const Type& resultKind) const;
    /// The first-ready selector in place of an unknown one. Throws for a kind without an entry or a selector name.
    const Type* GetSelectorTypeForAdUnit(const Type& resultKind) const;
    static const Type* FindType(std::string_view typeName);

    std::vector<AdvertisementsAdUnitConfiguration> adUnitConfigs;
    int bannerRefreshTimeMs = 25000;
    /// -1 waits without limit.
    int timeoutPrepareAfterMs = 10000;
    bool useDummyProvidersOnDevice = false;
    bool destroyBannersOnFocusLost = false;
    bool debugProviderStateChanges = false;

protected:
    void OnContentExternallyUpdated() override { InitializeTypes(); }
};

}  // namespace sw::Halvex::Advertisements

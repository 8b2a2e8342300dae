#pragma once

#include <string>
#include <vector>

#include "framework/config/config_node.h"

namespace sw::Halvex::Advertisements {

struct AdapterUseChoice {
    static void Describe(TypeBuilder<AdapterUseChoice>& type);

    std::string adapterName;
    bool use = true;
    bool isRequired = false;
    bool isDefault = false;
};

class AlmaxConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "AlmaxConfigNode";
    static void Describe(TypeBuilder<AlmaxConfigNode>& type);

    std::string_view Key() const override { return configKey; }

    // For build tooling.
    std::vector<AdapterUseChoice> appleAdapters;
    std::vector<AdapterUseChoice> androidAdapters;

    bool showMediationDebugOnStart = false;
    /// The SDK key. Never log it.
    std::string appLovinId = "default";
    /// The ad unit of rewarded ads.
    std::string videoId;
    std::string interstitialId;
    std::string appOpenAdId;
    std::string bannerId;
    std::string adMobAppId;
    bool enableMediationLogs = false;
};

/// A mediation adapter that is built into the application.
struct AlMaxAdapterVersionInfo {
    static constexpr const char* fileName = "ApplovinMaxAdapterVersionInfo";
    static constexpr const char* fileExtension = ".json";
    static constexpr const char* resourceLoadPath = "Core/ApplovinMaxAdapterVersionInfo";
    static constexpr const char* relativeFilePath = "Core/Resources/Core/ApplovinMaxAdapterVersionInfo.json";
    static void Describe(TypeBuilder<AlMaxAdapterVersionInfo>& type);

    /// Empty without the packaged list.
    static std::vector<AlMaxAdapterVersionInfo> AdapterList();
    /// For build tooling: writes `relativeFilePath` in the application's data folder.
    static void SetAdapterList(std::vector<AlMaxAdapterVersionInfo> adapters);

    std::string name;
    std::string version;
};

}  // namespace sw::Halvex::Advertisements

/*
 * Registers the settings of the mediation SDK and keeps the list of built-in adapters as JSON.
 * `SetAdapterList` writes the file, and `AdapterList` reads it back as a packaged resource.
 */
#include "ads/applovin_max/almax_config.h"

#include <algorithm>

#include "base/text.h"
#include "engine/assets/resources.h"
#include "framework/json/json.h"
#include "framework/utility/file_utility.h"

namespace sw::Halvex::Advertisements {

void AdapterUseChoice::Describe(TypeBuilder<AdapterUseChoice>& type) {
    type.Field("adapterName", &AdapterUseChoice::adapterName);
    type.Field("use", &AdapterUseChoice::use);
    type.Field("isRequired", &AdapterUseChoice::isRequired);
    type.Field("isDefault", &AdapterUseChoice::isDefault);
}

// Providers choose their ad unit by a pointer to one of these members, as the banner provider does
// with `bannerId`.
void AlmaxConfigNode::Describe(TypeBuilder<AlmaxConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("appleAdapters", &AlmaxConfigNode::appleAdapters);
    type.Field("androidAdapters", &AlmaxConfigNode::androidAdapters);
    type.Field("showMediationDebugOnStart", &AlmaxConfigNode::showMediationDebugOnStart);
    type.Field("appLovinId", &AlmaxConfigNode::appLovinId);
    type.Field("videoId", &AlmaxConfigNode::videoId);
    type.Field("interstitialId", &AlmaxConfigNode::interstitialId);
    type.Field("appOpenAdId", &AlmaxConfigNode::appOpenAdId);
    type.Field("bannerId", &AlmaxConfigNode::bannerId);
    type.Field("adMobAppId", &AlmaxConfigNode::adMobAppId);
    type.Field("enableMediationLogs", &AlmaxConfigNode::enableMediationLogs);
}

void AlMaxAdapterVersionInfo::Describe(TypeBuilder<AlMaxAdapterVersionInfo>& type) {
    type.Field("name", &AlMaxAdapterVersionInfo::name);
    type.Field("version", &AlMaxAdapterVersionInfo::version);
}

std::vector<AlMaxAdapterVersionInfo> AlMaxAdapterVersionInfo::AdapterList() {
    // A missing resource is treated like a blank one, and neither reaches the JSON parser.
    const std::string text = Resources::FindText(resourceLoadPath).value_or("");
    if (IsBlank(text)) return {};
    return Serialization::Json::DeserializeFromString<std::vector<AlMaxAdapterVersionInfo>>(text);
}

void AlMaxAdapterVersionInfo::SetAdapterList(std::vector<AlMaxAdapterVersionInfo> adapters) {
    // Sorts the method's own copy, so the caller's order is untouched and the file does not depend
    // on it while names are unique: "B", "A" is written as "A", "B".
    std::ranges::stable_sort(adapters, {}, &AlMaxAdapterVersionInfo::name);
    // `relativeFilePath` without "Core/Resources/" and ".json" is exactly `resourceLoadPath`. The
    // two must change together, or `AdapterList` would no longer find what is written here.
    FileUtility::WriteTextFile(relativeFilePath, Serialization::Json::SerializeToString(adapters, true),
                               TargetDirectory::DataPath);
}

}  // namespace sw::Halvex::Advertisements

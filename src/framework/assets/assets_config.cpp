#include "framework/assets/assets_config.h"

#include <algorithm>

#include "base/type_builder.h"

namespace sw::Halvex {

void AssetsServerConfig::Describe(TypeBuilder<AssetsServerConfig>& type) {
    type.Field("url", &AssetsServerConfig::url);
}

void AssetsResourceVariant::Describe(TypeBuilder<AssetsResourceVariant>& type) {
    type.Field("identifier", &AssetsResourceVariant::identifier);
    type.Field("resourceName", &AssetsResourceVariant::resourceName);
    type.Field("requiredVersion", &AssetsResourceVariant::requiredVersion);
    type.Field("serverRelativePath", &AssetsResourceVariant::serverRelativePath);
    type.Field("customServerConfig", &AssetsResourceVariant::customServerConfig);
    type.Field("streamingAssetsPath", &AssetsResourceVariant::streamingAssetsPath);
    type.Field("versionInStreamingAssets", &AssetsResourceVariant::versionInStreamingAssets);
}

void AssetsResource::Describe(TypeBuilder<AssetsResource>& type) {
    type.Field("identifier", &AssetsResource::identifier);
    type.Field("defaultVariant", &AssetsResource::defaultVariant);
    type.Field("variants", &AssetsResource::variants);
}

std::span<const AssetsResourceVariant> AssetsResource::GetVariants() const {
    return HasVariants() ? std::span(variants) : std::span(&defaultVariant, 1);
}

void AssetsConfigNode::Describe(TypeBuilder<AssetsConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("timeout", &AssetsConfigNode::timeout);
    type.Field("temporaryResourcesRetention", &AssetsConfigNode::temporaryResourcesRetention);
    type.Field("serverConfig", &AssetsConfigNode::serverConfig);
    type.Field("resources", &AssetsConfigNode::resources);
}

TimeSpan AssetsConfigNode::TemporaryResourcesRetentionTimeSpan() const {
    // More would overflow the span, and fail every start.
    constexpr int maxDays = 1'000'000;
    return TimeSpan::FromDays(std::clamp(temporaryResourcesRetention, 0, maxDays));
}

}  // namespace sw::Halvex

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/time_span.h"
#include "framework/config/config_node.h"

namespace sw::Halvex {

struct AssetsServerConfig {
    static void Describe(TypeBuilder<AssetsServerConfig>& type);

    std::string url;
};

struct AssetsResourceVariant {
    static void Describe(TypeBuilder<AssetsResourceVariant>& type);

    std::string identifier;
    /// Its file name in the older layout of the cache.
    std::string resourceName;
    /// The lowest that will do.
    std::uint32_t requiredVersion = 1;
    std::string serverRelativePath;
    /// Used when it has an address.
    AssetsServerConfig customServerConfig;
    /// Of a packaged copy, if there is one.
    std::string streamingAssetsPath;
    std::uint32_t versionInStreamingAssets = 1;
};

struct AssetsResource {
    static void Describe(TypeBuilder<AssetsResource>& type);

    bool HasVariants() const { return !variants.empty(); }
    std::span<const AssetsResourceVariant> GetVariants() const;

    std::string identifier;
    /// Used when there are no others.
    AssetsResourceVariant defaultVariant;
    std::vector<AssetsResourceVariant> variants;
};

class AssetsConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "CoreAssets";
    static constexpr std::string_view defaultNodeFileName = "Assets Config Node";
    static void Describe(TypeBuilder<AssetsConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    TimeSpan TemporaryResourcesRetentionTimeSpan() const;

    /// In milliseconds.
    int timeout = 60000;
    /// The days that a temporary file may go unused.
    int temporaryResourcesRetention = 7;
    AssetsServerConfig serverConfig;
    std::vector<AssetsResource> resources;
};

}  // namespace sw::Halvex

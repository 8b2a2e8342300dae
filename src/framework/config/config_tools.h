#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/config/config.h"
#include "framework/utility/file_utility.h"

namespace sw::Halvex {

struct ConfigHash {
    /// The MD5 of the packaged configuration, put here by the build.
    static std::string hashValue;
};

/// Loads the packaged configuration, and applies and stores patches of it. Main thread only.
class ConfigTools {
public:
    static constexpr const char* relativeConfigPath = "Core/config.json";
    static constexpr const char* relativeCompressedConfigPath = "Core/compressed_config.bytes";
    static constexpr const char* decompressedCachedConfigFilename = "cached_config.json";
    static constexpr const char* lastPatchFilename = "lastPatch.json";
    static constexpr const char* lastCounterPatchFilename = "lastCounterPatch.json";
    static constexpr const char* patchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr const char* lastPatchIdKey = "Core_LastPatchId";
    static constexpr TargetDirectory configTargetDirectory = TargetDirectory::PersistentDataPath;

    /// The same one until it is forced or reset.
    static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    static void ResetConfigCache();
    static std::shared_ptr<Config> LoadConfigFromFile();
    /// With the stored patch applied. `${key}` in a value of the text, but not of a patch, stands for that setting.
    /// Throws `InvalidJsonFormatException` for a faulty text; a faulty stored patch is discarded.
    static std::shared_ptr<Config> LoadConfigFromText(const std::optional<std::string>& configText);
    static std::optional<std::string> LoadConfigText(bool checkStreamingAssets = false);

    static std::string GetConfigHash();
    static std::string GetChecksum(std::string_view text);
    static bool ValidateHash(std::string_view text);
    /// Whether the text last loaded is the one that was built.
    static bool IsConfigFileUnchanged();
    static bool IsHashValid() { return IsConfigFileUnchanged(); }

    /// Changes `Core::config` and the nodes in use. A patch takes the place of the stored one rather than adding to
    /// it. A faulty one is logged and changes nothing.
    static void ApplyPatch(const std::string& patchText, bool permanent);
    /// The keys of `source`, each with the entry of `firstCheck`, else of `secondCheck`, else null. Either may be null.
    static PropertyTree::Tree ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                            const PropertyTree* secondCheck);
    /// Takes effect at the next load.
    static void DeleteLastConfigPatch();
};

}  // namespace sw::Halvex

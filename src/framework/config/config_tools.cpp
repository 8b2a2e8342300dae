#include "framework/config/config_tools.h"

#include "base/gzip.h"
#include "engine/assets/resources.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "framework/json/json_contracts.h"
#include "framework/json/json_parser.h"
#include "framework/logging/log.h"
#include "framework/utility/cryptography_utility.h"

namespace sw::Halvex {
namespace {

constexpr const char* corruptedMessage = "Corrupted config file. Check config.json.";

std::shared_ptr<Config> lastLoadedConfig;
bool isConfigFileUnchanged = false;

std::optional<std::string> FindResource(std::filesystem::path file) {
    return Resources::FindText(file.replace_extension());
}

std::optional<std::string> LoadPackagedText() {
    if (const auto plain = FindResource(ConfigTools::relativeConfigPath); plain && !plain->empty()) {
        return FileUtility::WithoutByteOrderMark(*plain);
    }
    Log::Warning("Could not load local Config");

    const auto compressed = FindResource(ConfigTools::relativeCompressedConfigPath);
    if (!compressed || compressed->empty()) {
        Log::Warning(compressed ? "Local config is empty" : "Local config not found");
        return std::nullopt;
    }
    std::string text = FileUtility::WithoutByteOrderMark(GzipDecompress(*compressed));
    Log::Info("Loaded local config from compressed file.");
    return text;
}

void ExpandSettings(const PropertyTree& tree) {
    for (const auto& [key, property] : tree.Properties()) property->Update(Settings::Expand(property->Value()));
    for (const auto& [key, child] : tree.PropertyTrees()) ExpandSettings(*child);
}

void ApplyStoredPatch(Config& config) {
    constexpr TargetDirectory directory = ConfigTools::configTargetDirectory;
    if (!FileUtility::FileExists(ConfigTools::lastPatchFilename, directory)) return;
    if (Preferences::GetString(ConfigTools::patchedConfigHashKey) != ConfigTools::GetConfigHash()) {
        Preferences::SetString(ConfigTools::patchedConfigHashKey, "");
        Preferences::SetString(ConfigTools::lastPatchIdKey, "");
        FileUtility::DeleteFile(ConfigTools::relativeCompressedConfigPath, directory);
        FileUtility::DeleteFile(ConfigTools::lastCounterPatchFilename, directory);
        return;
    }
    try {
        const std::string text = FileUtility::ReadTextFile(ConfigTools::lastPatchFilename, directory).value_or("");
        config.Update(*JsonParser::ParseJsonToPropertyTree(text));
    } catch (const Error& error) {
        Log::ErrorFormat("{0} The stored patch is discarded: {1}", corruptedMessage, error);
        ConfigTools::DeleteLastConfigPatch();
    }
}

}  // namespace

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
    // Creating the logger loads the configuration, so that must not happen in the middle of a load.
    Log::IsCreated();
    if (!lastLoadedConfig || forceReload) lastLoadedConfig = LoadConfigFromFile();
    return lastLoadedConfig;
}

void ConfigTools::ResetConfigCache() {
    lastLoadedConfig = nullptr;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() {
    return LoadConfigFromText(LoadConfigText());
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromText(const std::optional<std::string>& configText) {
    if (!configText) return std::make_shared<Config>();
    std::shared_ptr<Config> config;
    try {
        config = std::make_shared<Config>(*JsonParser::ParseJsonToPropertyTree(*configText));
    } catch (const InvalidJsonFormatException&) {
        Log::Error(corruptedMessage);
        throw;
    }
    ExpandSettings(*config);
    ApplyStoredPatch(*config);
    return config;
}

std::optional<std::string> ConfigTools::LoadConfigText(bool checkStreamingAssets) {
    if (checkStreamingAssets) {
        if (auto text = FileUtility::ReadTextFile(relativeConfigPath, TargetDirectory::StreamingAssets)) return text;
    }
    std::optional<std::string> text = LoadPackagedText();
    if (text) isConfigFileUnchanged = ValidateHash(*text);
    return text;
}

std::string ConfigTools::GetConfigHash() {
    return ConfigHash::hashValue;
}

std::string ConfigTools::GetChecksum(std::string_view text) {
    return CryptographyUtility::MD5(text);
}

bool ConfigTools::ValidateHash(std::string_view text) {
    return GetChecksum(text) == GetConfigHash();
}

bool ConfigTools::IsConfigFileUnchanged() {
    return isConfigFileUnchanged;
}

}  // namespace sw::Halvex

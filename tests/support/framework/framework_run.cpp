/*
 * Prepares the configuration as an asset and then starts the framework, in that order, so that the
 * start finds the overrides.
 */
#include "support/framework/framework_run.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "engine/assets/resources.h"
#include "framework/register_types.h"

namespace sw::test {

void OverrideConfig(std::string_view json) {
    StartEngine();
    Json config = Json::parse(Resources::FindText("Core/config").value());
    // In a merge patch objects merge member by member, null removes a member, and arrays are
    // replaced whole.
    config.merge_patch(Json::parse(json));
    UseConfig(config.dump());
}

void UseConfig(std::string_view json) {
    WriteAsset("Core/config.json", json);
}

void ShowInfoLines() {
    OverrideConfig(R"({"Halvex.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, LoggerConfigurator":
                          {"releaseBuildFilterSettings": {"typeFilter": 7}}})");
}

void StartRegisteredFramework(std::string_view configOverrides) {
    StartEngine();
    if (!configOverrides.empty()) OverrideConfig(configOverrides);
    Halvex::RegisterCoreTypes(TypeRegistry::Global());
    // With a scene already active, loading a first one is no longer possible, so the framework is
    // initialized directly.
    if (!Scenes::Active().Name().empty()) return Halvex::Core::Initialize();
    Halvex::Core::InstallStartHook();
    LoadScene("");
}

}  // namespace sw::test

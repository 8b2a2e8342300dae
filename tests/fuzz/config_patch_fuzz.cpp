/*
 * Applies the input's lines as successive configuration patches and then loads the configuration
 * again, as after a restart. Each line is also parsed, written and parsed once more by itself.
 */
#include "base/text.h"
#include "base/type_registry.h"
#include "engine/log/engine_log.h"
#include "framework/assets/assets_config.h"
#include "framework/config/config_tools.h"
#include "framework/config/framework_nodes.h"
#include "framework/json/json_contracts.h"
#include "framework/json/json_parser.h"
#include "framework/register_types.h"
#include "fuzz.h"

namespace sw::fuzz {
namespace {

using namespace Halvex;

void CheckRoundTrip(const std::string& text) {
    std::string written;
    try {
        // Only the first parse may refuse the text. The parse of the written form stands outside
        // the try, so an exception there ends the run as a finding.
        written = JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(text));
    } catch (const InvalidJsonFormatException&) {
        return;
    }
    JsonParser::ParseJsonToPropertyTree(written);
}

}  // namespace

void SetUp() {
    LoadSettings();
    RegisterTypes(TypeRegistry::Global());
}

// Each line is a patch that replaces the one before, on nodes that are in use; then comes a restart.
void Run(std::string_view input) {
    // Removes the patch stored by the previous input, so that a result depends on this input
    // alone.
    ConfigTools::DeleteLastConfigPatch();
    const auto config = ConfigTools::LoadConfig(true);
    // Held through the loop so that the patches meet nodes in use.
    const auto assets = config->GetConfigNode<AssetsConfigNode>("CoreAssets");
    const auto facade = config->GetConfigNode<ServicesFacadeConfigNode>("servicesFacade");
    for (const std::string& patch : Split(input, '\n')) {
        CheckRoundTrip(patch);
        ConfigTools::ApplyPatch(patch, true);
    }
    ConfigTools::LoadConfig(true)->GetConfigNode<AssetsConfigNode>("CoreAssets");
    EngineLog::Pump();
}

}  // namespace sw::fuzz

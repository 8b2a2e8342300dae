/*
 * Collects the versions of the bundled ad and attribution modules and hands them to the
 * attribution service once, at initialization.
 */
#include "ads/business_logic/attribution_logic_service.h"

#include "framework/attribution/attribution.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/utility/core_module_info.h"

namespace sw::Halvex::BusinessLogic {
namespace {

constexpr const char* serviceName = "AttributionLogicService";
constexpr const char* operation = "SendAdditionalData";

std::optional<std::string> VersionOf(const std::string& moduleId) {
    // Checked first because at() throws for an unknown key.
    if (!CoreModuleInfo::HasKey(moduleId)) return std::nullopt;
    return CoreModuleInfo::Versions().at(moduleId);
}

}  // namespace

void AttributionLogicService::Describe(TypeBuilder<AttributionLogicService>& type) {
    // The attribution service is initialized earlier but is not required, which is why
    // OnInitialize tests it for null.
    DescribeService(type).Requires<>().After<IAttributionService>();
}

Platform::TextMap AttributionLogicService::GetAdditionalData() {
    Platform::TextMap data;
    try {
        const std::optional<std::string> ironSource = VersionOf("ironsource");
        // The ironSource module takes precedence. With only applovin_max at "1.2.3" and no
        // movra_facade, "ads" is "1.2.3" and "movra" is "- AL".
        data["ads"] = ironSource ? *ironSource : VersionOf("applovin_max").value_or("");
        data["af"] = VersionOf("appsflyer_sdk").value_or("");
        data["movra"] = VersionOf("movra_facade").value_or("-") + " " + (ironSource ? "IS" : "AL");
        Log::InfoFormat("{0} :: {1} :: movra :: {2}", serviceName, operation, data["movra"]);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} :: {1} :: Error while sending AppsFlyer Additional Metadata.\n{2}", serviceName,
                         operation, error);
    }
    return data;
}

void AttributionLogicService::OnInitialize() {
    const auto attributionService = Core::GetService<IAttributionService>();
    if (!attributionService) return;
    Log::InfoFormat("{0} :: {1}", serviceName, operation);
    attributionService->SetAdditionalData(GetAdditionalData());
}

}  // namespace sw::Halvex::BusinessLogic

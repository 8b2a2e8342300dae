/*
 * Plays the attribution SDK. Init keeps the receiver, SubscribeForDeepLink turns the answers to
 * links on, and Start sends the install's origin, then resolves the launch link and those that
 * arrive afterwards. The switch "install" and the offline state choose the answer. Answers reach
 * the receiver as text, which CallbackTextToMap and ReadDeepLink can turn into values. The
 * remaining calls mostly just leave a record.
 */
#include "sandbox/services/attribution_stand_in.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "base/text.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/system/deep_links.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

/// A list or an object becomes its JSON text.
Platform::PluginValue ValueOf(const Json& json) {
    if (json.is_null()) return {};
    if (json.is_boolean()) return json.get<bool>();
    // Must come before is_number, which is also true for integers: 3 stays a whole number, while
    // 3.0 becomes a double.
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    return json.is_string() ? json.get<std::string>() : JsonText(json);
}

Platform::ValueMap MapOf(const Json& json) {
    // Needed because items also walks a list, with its indexes as keys: [5] would quietly become
    // the entry "0" = 5.
    if (!json.is_object()) throw FormatError("The callback's text is no JSON object.");
    Platform::ValueMap values;
    for (const auto& [key, value] : json.items()) values[key] = ValueOf(value);
    return values;
}

}  // namespace

AttributionStandIn::AttributionStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "attribution") {
    sandbox.switches.DeclareChoice("install", {"organic", "campaign", "fail", "garbage"},
                                   "where attribution says that the install came from");
}

void AttributionStandIn::Init(const std::string& devKey, const std::string& appId,
                              Ref<Platform::AppsFlyerReceiver> itsReceiver) {
    // Thrown before anything is recorded or kept, so a failed Init leaves the earlier receiver in
    // place.
    if (devKey.empty()) throw ArgumentError("The attribution SDK needs a developer key.");
    Record("init", appId);
    receiver = itsReceiver;
}

void AttributionStandIn::Start() {
    Record("start");
    // The subscription starts at once, while the launch link waits for the callback below.
    DeepLinks::received.Subscribe(this, &AttributionStandIn::ResolveLink);
    // The install's origin is sent before the answer to the launch link.
    Later([this] {
        SendConversionData();
        ResolveLink(DeepLinks::LaunchLink());
    });
}

void AttributionStandIn::SendConversionData() const {
    if (!receiver) return;
    const std::string install = sandbox.switches.Text("install");
    // Being offline overrides the switch, so even "campaign" fails then.
    if (install == "fail" || IsOffline()) {
        receiver->OnConversionDataFail("The attribution server could not be reached.");
    } else if (install == "garbage") {
        // This is no JSON, so CallbackTextToMap throws on it.
        receiver->OnConversionDataSuccess("<html>");
    } else if (install == "campaign") {
        receiver->OnConversionDataSuccess(JsonText({{"af_status", "Non-organic"},
                                                    {"media_source", "sandbox_network"},
                                                    {"campaign", "sandbox_campaign"},
                                                    {"af_ad", "sandbox_ad"}}));
    } else {
        receiver->OnConversionDataSuccess(JsonText({{"af_status", "Organic"}}));
    }
}

void AttributionStandIn::ResolveLink(const std::string& link) const {
    // Without SubscribeForDeepLink links are dropped silently, and no "NOT_FOUND" is sent either.
    if (!receiver || !resolvesLinks) return;
    // Stays the answer when the link can't be parsed as a URL.
    Json result = {{"status", "NOT_FOUND"}};
    if (IsOffline()) {
        result = {{"status", "ERROR"}, {"error", "NETWORK"}};
    } else if (const auto url = Url::TryParse(link)) {
        // Only the query is passed on: "id=7&a=b" gives {"id":"7","a":"b"}. The value starts as an
        // empty object because a link without a query would otherwise leave null, which MapOf
        // refuses.
        result = {{"status", "FOUND"}, {"deepLink", Json::object()}};
        for (const auto& [key, value] : ParseQuery(url->query)) result["deepLink"][key] = value;
    }
    receiver->OnDeepLinking(JsonText(result));
}

Platform::ValueMap AttributionStandIn::CallbackTextToMap(const std::string& text) const {
    // Errors in the text reach the caller here, unlike in ReadDeepLink.
    return MapOf(ParseJson(text));
}

Platform::DeepLinkEventArgs AttributionStandIn::ReadDeepLink(const std::string& text) const {
    try {
        const Json result = ParseJson(text);
        const auto status = result.at("status").get<std::string>();
        if (status == "NOT_FOUND") return {.status = Platform::DeepLinkResult::NotFound};
        if (status == "FOUND") {
            return {.status = Platform::DeepLinkResult::Found, .deepLink = MapOf(result.at("deepLink"))};
        }
        // Any status other than the two above is read as an error. An unknown error name makes
        // value throw, and a missing key makes at throw; both end in the catch below, as a warning
        // and default arguments.
        return {.error = ParseEnum<Platform::DeepLinkError>(result.at("error").get<std::string>()).value()};
    } catch (const std::exception& error) {
        EngineLog::Warning(Format("The sandbox's deep link answer cannot be read: {0}", error));
        return {};
    }
}

std::string AttributionStandIn::GetAppsFlyerId() {
    return sandbox.state.StableId("attribution.device_id");
}

void AttributionStandIn::SetIsDebug(bool enabled) {
    Record("setIsDebug", OnOff(enabled));
}

void AttributionStandIn::EnableTcfDataCollection(bool enabled) {
    Record("enableTcfDataCollection", OnOff(enabled));
}

void AttributionStandIn::SetCustomerUserId(const std::string& id) {
    Record("setCustomerUserId", id);
}

void AttributionStandIn::SetAppInviteOneLinkId(const std::string& id) {
    Record("setAppInviteOneLinkId", id);
}

// The token is kept out of the record, which notes only that the call was made.
void AttributionStandIn::UpdateServerUninstallToken(const std::string&) {
    Record("updateServerUninstallToken");
}

void AttributionStandIn::SendEvent(const std::string& name, const Platform::TextMap& parameters) {
    Record("sendEvent", name + Pairs(parameters));
}

void AttributionStandIn::LogAdRevenue(const Platform::AdRevenueData& data, const Platform::TextMap& parameters) {
    Record("logAdRevenue", Format("{0} mediation={1} {2} {3}{4}", data.monetizationNetwork, data.mediationNetwork,
                                  data.revenue, data.currency, Pairs(parameters)));
}

void AttributionStandIn::SetAdditionalData(const Platform::TextMap& data) {
    // Pairs is made to follow a name, as in SendEvent. No name comes before it here, so the
    // leading space is cut.
    Record("setAdditionalData", TrimStart(Pairs(data)));
}

}  // namespace sw::Sandbox

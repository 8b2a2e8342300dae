/*
 * Talks to the offerwall's server: requests take their URL from UrlOf, which adds the device facts
 * as a query, and their headers from the login. The coroutines check both the status and the
 * payload before they hand back data, and log what went wrong otherwise. They share one static
 * cancellation source: once OnQuit has cancelled it, new calls for the offer list, the completions
 * or a claim return empty-handed at once, and a claim that is waiting gives up. The featured list
 * and the debug call do not look at it.
 */
#include "rewards/features/offerwall/offerwall_api.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "platform/plugin_bridge.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

/// The claim's answer counts by its status, unless its body says that the claim was refused.
struct ClaimAnswer {
    static void Describe(TypeBuilder<ClaimAnswer>& type) { type.Field("success", &ClaimAnswer::success); }

    bool success = true;
};

std::string UrlOf(std::string_view path) {
    // The parts are joined without separators, so each path has to end in "?" and the base URL has
    // to bring the slash before "api".
    return Format("{0}{1}{2}", TindraWeb3Settings::BaseUrl(), path, OfferwallAPI::Arguments());
}

}  // namespace

std::string DeviceInfoHelper::GetDeviceMake() {
    return Platform::PluginClass("android.os.Build").Field<std::string>("MANUFACTURER");
}

std::string DeviceInfoHelper::GetDeviceModel() {
    return Platform::PluginClass("android.os.Build").Field<std::string>("MODEL");
}

std::string DeviceInfoHelper::VersionIn(const std::string& description) {
    // Matches digits with any dotted groups after them, and the search stops at the first hit:
    // "Android OS 13 / API-33" gives "13" and "Android OS 8.1.0" gives "8.1.0". The expression is
    // static because compiling it on each request would be wasteful.
    static const std::regex version(R"((\d+(?:\.\d+)*))");
    std::smatch match;
    if (std::regex_search(description, match, version)) return match[1].str();
    return "13.0";
}

std::string DeviceInfoHelper::GetOSVersion() {
    return VersionIn(Device::Facts().operatingSystem);
}

HttpHeaders OfferwallAPI::Headers() {
    return LoginHeaders();
}

// Platform() goes in unescaped because it is a fixed word with nothing to escape. The other values
// come from the device or the app and are encoded one by one; encoding the finished string would
// also escape the "&" and "=" that separate them.
std::string OfferwallAPI::Arguments() {
    // Device names hold spaces and worse, and must not change the query they go into.
    return Format("gameId={0}&platform={1}&country={2}&os_version={3}&device_make={4}&device_model={5}",
                  PercentEncode(AppInfo::PackageId()), Platform(), PercentEncode(Device::Facts().locale.language),
                  PercentEncode(DeviceInfoHelper::GetOSVersion()), PercentEncode(DeviceInfoHelper::GetDeviceMake()),
                  PercentEncode(DeviceInfoHelper::GetDeviceModel()));
}

Task<std::optional<OfferwallData>> OfferwallAPI::GetOffersAsync() {
    if (cts.IsCancelled() || fetching) co_return std::nullopt;
    // Set before the co_await, so that a call arriving while this one is suspended is turned away
    // by the check above.
    fetching = true;
    std::optional<OfferwallData> result;
    try {
        auto response = co_await RequestHandler::DoGet<OfferwallResponse>(UrlOf("api/offerwall/data?"), Headers());
        // response.data is the parsed body and the data inside it is the actual payload; a
        // successful status can come without either.
        if (response.success && response.data && response.data->data) {
            result = std::move(response.data->data);
        } else {
            EngineLog::Error(
                Format("[Offerwall.GetOffersAsync] Failed to get offers from server. {0}", response.statusCode));
        }
    } catch (const CancelledError&) {
        EngineLog::Info("[Offerwall.GetOffersAsync] Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[Offerwall.GetOffersAsync] error: {0}", error));
    }
    // Every path through the try block has to arrive here, which is why the result is kept in a
    // variable instead of being returned from inside. A co_return up there would leave the flag
    // set and block all later list requests.
    fetching = false;
    co_return result;
}

// Takes no part in the fetching flag, so it can run alongside GetOffersAsync.
Task<std::optional<OfferwallData>> OfferwallAPI::GetFeaturedOffersAsync() {
    try {
        auto response = co_await RequestHandler::DoGet<OfferwallResponse>(UrlOf("api/offerwall/featured?"), Headers());
        if (response.success && response.data && response.data->data) co_return std::move(response.data->data);
        EngineLog::Error(
            Format("[Offerwall.GetFeaturedOffersAsync] Failed to get offers from server. {0}", response.statusCode));
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[Offerwall.GetFeaturedOffersAsync] error: {0}", error));
    }
    co_return std::nullopt;
}

Task<std::optional<OfferwallReadyResponse>> OfferwallAPI::CheckCompletedOffersAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    try {
        auto response = co_await RequestHandler::DoGet<OfferwallReadyResponse>(ReadyUrl(), Headers());
        // Hands back the whole body rather than its inner data, with the inner data known to be
        // present.
        if (response.success && response.data && response.data->data) co_return std::move(response.data);
        EngineLog::Error(
            Format("[Offerwall.CheckCompletedOffersAsync] Failed to get completed offers. {0}", response.statusCode));
    } catch (const CancelledError&) {
        EngineLog::Info("[Offerwall.CheckCompletedOffersAsync] Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[Offerwall.CheckCompletedOffersAsync] error: {0}", error));
    }
    co_return std::nullopt;
}

Task<bool> OfferwallAPI::ClaimOfferAsync(int offerId) {
    if (cts.IsCancelled()) co_return false;
    const Json body{{"offerId", offerId}};
    const CancellationSource linked(cts.Token());
    try {
        // Built inside the try, since reading the device facts can throw. All attempts use this
        // one URL.
        const std::string url = UrlOf("api/offerwall/claim?");
        // Only a timeout leads to another round; a refusal returns and an exception leaves the
        // loop. At worst this takes three waits of 5 seconds and two pauses of 1 second, 17
        // seconds in all.
        for (int attempt = 1; attempt <= claimAttempts; ++attempt) {
            if (cts.IsCancelled()) co_return false;
            EngineLog::Info(Format("Attempt {0}/{1} to claim offer...", attempt, claimAttempts));
            Task<ServerWebResponse<ClaimAnswer>> post = RequestHandler::DoPost<ClaimAnswer>(url, body, Headers());
            Task<> timeout = Delay(claimTimeoutSeconds, linked.Token());
            // Gives the index of the task that finished first: 0 for the post, 1 for the timeout,
            // following the order in the list.
            const std::size_t first = co_await WhenAny({post, timeout});
            // Cancelling also ends the delay early, which would look like a timeout. Throwing here
            // keeps a quit from being logged as one and from starting another attempt.
            linked.Token().ThrowIfCancelled();
            if (first == 0) {
                const ServerWebResponse<ClaimAnswer> response = co_await post;
                if (response.success && response.data->success) co_return true;
                EngineLog::Error(
                    Format("[Offerwall.ClaimOfferAsync] Error fetching data. Status code: {0}", response.statusCode));
                co_return false;
            }
            // The late answer is ignored. The server pays a completion once, so asking again is safe.
            EngineLog::Error("[Offerwall.ClaimOfferAsync] Request timed out.");
            // Checked before the pause, so that the last timeout is reported without a further
            // second of waiting.
            if (attempt == claimAttempts) {
                EngineLog::Error("[Offerwall.ClaimOfferAsync] Max retries reached, giving up.");
                co_return false;
            }
            EngineLog::Info(Format("Retrying... ({0}/{1})", attempt, claimAttempts));
            co_await Delay(claimPauseSeconds, linked.Token());
        }
    } catch (const CancelledError&) {
        EngineLog::Info("[Offerwall.ClaimOfferAsync] Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[Offerwall.ClaimOfferAsync] Error: {0}", error));
    }
    // Reached after a caught exception; the other outcomes return from inside the loop.
    co_return false;
}

Task<std::optional<OferwallCompleteOfferResponse>> OfferwallAPI::DebugCompleteOfferAsync(int offerId) {
    try {
        // The offer id travels as text here, while the claim sends it as a number.
        const Json body{{"offerId", Format("{0}", offerId)}, {"gameId", AppInfo::PackageId()}, {"amount", 1}};
        auto response = co_await RequestHandler::DoPost<OferwallCompleteOfferResponse>(
            UrlOf("api/offerwall/dev/complete?"), body, Headers());
        if (response.success && response.data && response.data->data) co_return std::move(response.data);
        EngineLog::Error(
            Format("[Offerwall.DebugCompleteOfferAsync] Error fetching data, status code: {0}", response.statusCode));
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[Offerwall.DebugCompleteOfferAsync] error: {0}", error));
    }
    co_return std::nullopt;
}

std::string OfferwallAPI::ReadyUrl() {
    // The request and the removal of its cached answer both use this function, so they name the
    // same URL as long as the device facts stay the same.
    return UrlOf("api/offerwall/ready?");
}

void OfferwallAPI::OnQuit() {
    // Nothing here renews the source, so the cancellation lasts for the rest of the process. A
    // second call does nothing.
    if (!cts.IsCancelled()) cts.Cancel();
}

}  // namespace sw::TindraWeb3SDK::Offerwall

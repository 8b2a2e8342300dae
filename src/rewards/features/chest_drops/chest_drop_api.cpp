/*
 * Sends the two chest requests, the list and the opening, and turns each outcome into a plain
 * value. Both share the login headers, the query arguments and one cancellation source, which they
 * check before sending. A refusal, a body without data or an exception becomes a log line and an
 * empty result, so callers test the value and catch nothing.
 */
#include "rewards/features/chest_drops/chest_drop_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/features/api_arguments.h"

namespace sw::TindraWeb3SDK::ChestDrops {

HttpHeaders ChestDropAPI::Headers() {
    return LoginHeaders();
}

std::string ChestDropAPI::Arguments() {
    return FeatureApiArguments();
}

// The base URL is joined as it stands, so it has to end with a slash. The manager passes this same
// text to drop the cached list, so the load must keep using it.
std::string ChestDropAPI::ChestsUrl() {
    return TindraWeb3Settings::BaseUrl() + "api/web3/chest-drop/chests?" + Arguments();
}

Task<std::shared_ptr<UserChestsData>> ChestDropAPI::GetUserChestsAsync() {
    if (cts.IsCancelled()) co_return nullptr;
    try {
        auto response = co_await RequestHandler::DoGet<GetUserChestsResponse>(ChestsUrl(), Headers());
        if (!response.success || !response.data || !response.data->data) {
            EngineLog::Error(
                Format("[ChestDropAPI.GetUserChestsAsync] Failed to get offers from server. {0}", response.statusCode));
            co_return nullptr;
        }
        // Shared from here on, because the cache, callbacks and listeners all hold the same list.
        co_return std::make_shared<UserChestsData>(std::move(*response.data->data));
    } catch (const CancelledError&) {
        EngineLog::Info("[ChestDropAPI.GetUserChestsAsync] Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[ChestDropAPI.GetUserChestsAsync] error: {0}", error));
    }
    co_return nullptr;
}

Task<std::optional<OpenUserChestResponse>> ChestDropAPI::OpenChestAsync(std::string id) {
    if (cts.IsCancelled()) co_return std::nullopt;
    // An empty id would give the path `chests//open`.
    if (id.empty()) {
        EngineLog::Error("[ChestDropAPI.OpenChestAsync] Error: No chest id provided");
        co_return std::nullopt;
    }
    try {
        // The id is the server's, and must not change the path it goes into.
        const std::string url = Format("{0}api/web3/chest-drop/chests/{1}/open?{2}", TindraWeb3Settings::BaseUrl(),
                                       PercentEncode(id), Arguments());
        auto response = co_await RequestHandler::DoPost<OpenUserChestResponse>(url, Json::object(), Headers());
        // A body with data passes even when its `success` is false; the manager and the button
        // test that flag themselves.
        if (!response.success || !response.data || !response.data->data) {
            EngineLog::Error(Format("[ChestDropAPI.OpenChestAsync] Error: Failed to get offers from server. {0}",
                                    response.statusCode));
            co_return std::nullopt;
        }
        co_return std::move(response.data);
    } catch (const CancelledError&) {
        EngineLog::Info("[ChestDropAPI.OpenChestAsync] Error: Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[ChestDropAPI.OpenChestAsync] Error: {0}", error));
    }
    co_return std::nullopt;
}

// Nothing resets the source, so the cancellation is final.
void ChestDropAPI::OnQuit() {
    if (!cts.IsCancelled()) cts.Cancel();
}

}  // namespace sw::TindraWeb3SDK::ChestDrops

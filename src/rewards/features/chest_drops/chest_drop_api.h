#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/cancellation.h"
#include "base/task.h"
#include "engine/net/http.h"
#include "rewards/features/chest_drops/chest_drop_records.h"

namespace sw::TindraWeb3SDK::ChestDrops {

/// The player's chests on the platform. Nothing is thrown and nothing is retried: a failure gives null.
class ChestDropAPI {
public:
    /// The body's `data`, also when the body says it failed.
    static Task<std::shared_ptr<UserChestsData>> GetUserChestsAsync();
    /// The whole body, whose `success` the caller reads. The id is percent-encoded into the path.
    static Task<std::optional<OpenUserChestResponse>> OpenChestAsync(std::string id);
    /// At the app's quit: from then on every operation gives null without a request.
    static void OnQuit();

    static HttpHeaders Headers();
    static std::string Platform() { return "android"; }
    static std::string Arguments();
    /// Of the list.
    static std::string ChestsUrl();

private:
    static inline CancellationSource cts;
};

}  // namespace sw::TindraWeb3SDK::ChestDrops

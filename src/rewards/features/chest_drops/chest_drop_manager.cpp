/*
 * Keeps the player's chest list on the client and drives what changes it. Loads and openings run
 * as queued coroutines that ask the API; a list that is taken goes through Publish, which parses
 * it, caches it, tells the caller and the listeners, and sets the expiry timer. When that timer
 * runs out, the expiry is announced and a forced load begins the circle again. One instance serves
 * across scene loads, and it also finds the pictures for chests and rewards.
 */
#include "rewards/features/chest_drops/chest_drop_manager.h"

#include <algorithm>

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/scene/scene.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/session/login_provider.h"
#include "rewards/core/settings.h"
#include "rewards/features/chest_drops/chest_drop_api.h"

namespace sw::TindraWeb3SDK::ChestDrops {

void ChestDropManager::Describe(TypeBuilder<ChestDropManager>& type) {
    type.Base<Component>();
    type.Field("managerEnabled", &ChestDropManager::managerEnabled);
    type.Field("refreshThresholdSeconds", &ChestDropManager::refreshThresholdSeconds);
    type.Field("clientDefinedRewards", &ChestDropManager::clientDefinedRewards);
    type.Field("falloutRewardSprite", &ChestDropManager::falloutRewardSprite);
    type.Field("falloutChestSprite", &ChestDropManager::falloutChestSprite);
}

bool ChestDropManager::AnyChestsAvailable() {
    return _instance && _instance->cachedChests && !_instance->cachedChests->readyToClaim.empty();
}

void ChestDropManager::OnCreated() {
    // A second manager destroys itself before it touches `_instance`. OnStarted and OnDestroyed
    // compare against `_instance`, so the extra one neither loads a list nor tears down the state
    // of the first.
    if (_instance) return Object().Destroy();
    _instance = this;
    Scenes::KeepAcrossLoads(Object());
    // Raised once `_instance` is set, so a listener can call Instance() at once.
    InstanceCreated.Raise();
}

void ChestDropManager::OnStarted() {
    if (_instance == this) Initialize();
}

void ChestDropManager::OnDestroyed() {
    if (_instance != this) return;
    Deinitialize();
    _instance = nullptr;
}

void ChestDropManager::OnQuit() {
    ChestDropAPI::OnQuit();
}

void ChestDropManager::Initialize() {
    // A second call would otherwise subscribe the sign-in handler again and load the list twice.
    if (isInitialized) return;
    // On a fresh install nobody has signed in yet, and the server could only refuse the load: the sign-in loads.
    GlobalData::OnUserLoggedIn.Subscribe(this, &ChestDropManager::OnUserLoggedIn);
    if (!TindraWeb3Settings::LoginProvider().GetLoginToken().empty()) GetUserChests(true);
    isInitialized = true;
}

// Undoes Initialize, which may then run again. Without the cache AnyChestsAvailable answers false.
void ChestDropManager::Deinitialize() {
    GlobalData::OnUserLoggedIn.Unsubscribe(this, &ChestDropManager::OnUserLoggedIn);
    cachedChests.reset();
    expiryTimer.Stop();
    isInitialized = false;
}

void ChestDropManager::OnUserLoggedIn(const std::optional<User>& user) {
    // The event can also come without a user; then nothing is loaded and the cached list stays.
    if (user) GetUserChests(true);
}

// A disabled manager answers null even when a list is cached. The callback may run before this
// returns, for the disabled and the cached case, or later, once the queued load has ended.
void ChestDropManager::GetUserChests(bool forceServerRefresh, ChestsCallback callback) {
    if (!managerEnabled) {
        if (callback) callback(nullptr);
        return;
    }
    if (!forceServerRefresh && cachedChests) {
        if (callback) callback(cachedChests);
        return;
    }
    LoadChests(std::move(callback));
}

void ChestDropManager::LoadChests(ChestsCallback callback) {
    ApiRequestQueue::Enqueue(this, [this, callback] -> Task<> {
        std::shared_ptr<UserChestsData> chests = co_await ChestDropAPI::GetUserChestsAsync();
        if (!chests) {
            // Only the caller hears of a failed load: the cache and its timer stay, and
            // ChestsUpdated is not raised.
            if (callback) callback(nullptr);
            co_return;
        }
        Publish(std::move(chests), callback);
    });
}

// The order matters: metadata is parsed before the list is handed out, because buttons read the
// parsed rewards, and the cache is set before the callback, so that code called from there already
// finds the new list.
void ChestDropManager::Publish(std::shared_ptr<UserChestsData> chests, const ChestsCallback& callback) {
    for (const auto& chest : chests->readyToClaim) {
        if (chest) chest->chestDrop.ParseMetadata();
    }
    for (const auto& chest : chests->claimed) {
        if (chest) chest->chestDrop.ParseMetadata();
    }
    // MonitorExpiry reads each entry without a null test, so the nulls have to go before it runs.
    std::erase(chests->readyToClaim, nullptr);
    std::erase(chests->claimed, nullptr);
    cachedChests = chests;
    if (callback) callback(chests);
    ChestsUpdated.Raise(chests);
    MonitorExpiry();
}

void ChestDropManager::OpenChest(std::string id, OpenCallback callback) {
    if (id.empty()) {
        if (callback) callback(std::nullopt);
        return;
    }
    ApiRequestQueue::Enqueue(this, [this, id, callback] -> Task<> {
        std::optional<OpenUserChestResponse> response = co_await ChestDropAPI::OpenChestAsync(id);
        std::shared_ptr<UserChestsData> chests;
        if (!response) {
            // An opening whose answer was lost may have been carried out: the server's list tells.
            RequestHandler::RemoveFromCache(ChestDropAPI::ChestsUrl());
            // An answer cached before the opening would not list the chest as claimed, which is
            // why the line above drops it first.
            chests = co_await ChestDropAPI::GetUserChestsAsync();
            // If the opening of chest "c7" got no answer but the new list has "c7" among the
            // claimed, the response becomes a success with that record and goes on like an
            // ordinary opening.
            response = OpenedIn(chests, id);
        }
        if (response && response->data) {
            // The record carries its metadata as text, whether it came from the opening or from a
            // list that has not been through Publish. It must be parsed before the rewards are
            // read here and in the callback.
            response->data->chestDrop.ParseMetadata();
            if (response->success) ReadBalancesAgain(response->data->chestDrop.parsedMetadata.rewards);
        }
        if (callback) callback(response);
        // Not opened: the buttons show what the server still offers.
        if (chests && !response) Publish(std::move(chests), {});
    });
}

// Looks only among the claimed chests. Entries are tested for null because this list has not been
// through Publish.
std::optional<OpenUserChestResponse> ChestDropManager::OpenedIn(const std::shared_ptr<UserChestsData>& chests,
                                                                const std::string& id) {
    if (!chests) return std::nullopt;
    const auto opened =
        std::ranges::find_if(chests->claimed, [&id](const auto& chest) { return chest && chest->id == id; });
    if (opened == chests->claimed.end()) return std::nullopt;
    return OpenUserChestResponse{.success = true, .data = *opened};
}

void ChestDropManager::ReadBalancesAgain(const std::vector<ChestRewardData>& rewards) {
    const auto currencies = CurrencyManager::Instance();
    if (!currencies) return;
    for (const ChestRewardData& reward : rewards) {
        // A reward whose currency type names no CurrencyId is passed over. Two rewards in the same
        // currency ask for it twice.
        if (const auto currency = ParseEnum<CurrencyId>(reward.currencyType)) currencies->ReadAgain(*currency);
    }
}

// The first entry that matches in both type and currency type wins, whatever its amount, so
// rewards of 10 and 500 in one currency share a sprite. The fallback serves when no entry matches.
std::shared_ptr<Sprite> ChestDropManager::GetSpriteForReward(const ChestRewardData& reward) const {
    const auto found = std::ranges::find_if(clientDefinedRewards, [&reward](const ChestRewardData& defined) {
        return defined.type == reward.type && defined.currencyType == reward.currencyType;
    });
    return found != clientDefinedRewards.end() ? found->sprite : falloutRewardSprite;
}

// Prefers the texture the sprite already has and makes one only when it has none. Null when no
// fallback sprite is set.
std::shared_ptr<const Texture> ChestDropManager::FalloutChestTexture() const {
    if (!falloutChestSprite) return nullptr;
    if (falloutChestSprite->GetTexture()) return falloutChestSprite->GetTexture();
    return falloutChestSprite->ToTexture();
}

// Without an image URL the callback runs before this returns; otherwise it runs when the download
// ends.
void ChestDropManager::GetSpriteForChest(const ChestDrop& chest, TextureCallback callback) {
    if (!callback) return;
    if (chest.imageUrl.empty()) return callback(FalloutChestTexture());
    DownloadChestPicture(chest.imageUrl, std::move(callback));
}

// Takes its arguments by value, because the coroutine goes on after the caller's have gone. A
// failed request, a status of 400 or more or an exception leaves `texture` empty, and the callback
// then gets the fallback.
Task<> ChestDropManager::DownloadChestPicture(std::string url, TextureCallback callback) {
    std::shared_ptr<const Texture> texture;
    try {
        const HttpResponse response =
            co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
        if (response.Succeeded() && response.status < 400) texture = PictureBudget::Decode(response.body);
    } catch (const std::exception& error) {
        EngineLog::Info(Format("[ChestDropManager] No chest picture: {0}", error));
    }
    callback(texture ? texture : FalloutChestTexture());
}

// One pass collects the expired chests and finds the soonest of the rest. At 12:00, with expiries
// at 11:59, 12:05 and 12:30 and a threshold of 600, the first is removed and the timer waits 300
// seconds for the second.
void ChestDropManager::MonitorExpiry() {
    if (!cachedChests || cachedChests->readyToClaim.empty()) return;
    const DateTime now = DateTime::UtcNow();
    DateTime soonest = DateTime::MaxValue();
    std::shared_ptr<ChestData> chestToTime;
    std::vector<std::shared_ptr<ChestData>> expired;
    for (const auto& chest : cachedChests->readyToClaim) {
        const std::optional<DateTime> expiresAt = DateTime::TryParse(chest->expiresAt, DateKind::Utc);
        // A chest whose date cannot be read counts neither as expired nor as soonest: it stays in
        // the list and is not timed.
        if (!expiresAt) continue;
        // A chest that expires at this very moment counts as expired, so a timed delay is above
        // zero.
        if (*expiresAt <= now) {
            expired.push_back(chest);
        } else if (*expiresAt < soonest) {
            soonest = *expiresAt;
            chestToTime = chest;
        }
    }
    // Removed after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(cachedChests->readyToClaim,
                  [&expired](const auto& chest) { return std::ranges::find(expired, chest) != expired.end(); });
    if (cachedChests->readyToClaim.empty() || !chestToTime) return;
    // A date years away is far past the threshold; the span saturates rather than wraps.
    const double delay = (soonest - now).TotalSeconds();
    if (delay > refreshThresholdSeconds) return;
    expiryTimer.Stop();
    expiryTimer = WaitForExpiry(delay, chestToTime);
}

// Holds the chest itself, so the record is still there for the event if the list is replaced
// during the wait.
Task<> ChestDropManager::WaitForExpiry(double seconds, std::shared_ptr<ChestData> chest) {
    co_await GameDelay(seconds);
    OnChestExpired(chest);
}

void ChestDropManager::OnChestExpired(const std::shared_ptr<ChestData>& chest) {
    // Goes out before the reload is queued, while the buttons still hold this record and can
    // recognise it by its pointer.
    if (chest) ChestExpired.Raise(chest);
    GetUserChests(true);
}

}  // namespace sw::TindraWeb3SDK::ChestDrops

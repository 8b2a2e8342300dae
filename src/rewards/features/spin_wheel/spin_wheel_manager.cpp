/*
 * Caches the jackpot, the remaining spins, the history and the prizes, and recovers the win of a
 * spin whose answer was lost. OnStarted runs the first full refresh and OnFrame the later ones;
 * both set isRefreshing first, so that timed refreshes do not overlap. For the recovery, a note in
 * the stored preferences lists the spin ids known beforehand. PayLostSpin compares it with a fresh
 * history and pays a single new entry. The note outlives the process, while the caches live in
 * memory.
 */
#include "rewards/features/spin_wheel/spin_wheel_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "base/format.h"
#include "base/json.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/encryption.h"

namespace sw::TindraWeb3SDK::SpinWheel::Managers {
namespace {

constexpr float shortestRefreshInterval = 60;
/// The spins on the server before one whose win the client pays, as a JSON array of ids.
constexpr auto spinUnderWayKey = "SpinWheel.spinUnderWay";

/// Without a stored token the player's own records would only be refused; the sign-in brings them.
bool HasToken() {
    const auto settings = TindraWeb3Settings::Instance();
    const ILoginProvider* const loginProvider = settings ? settings->GetInstance<ILoginProvider>() : nullptr;
    return loginProvider && !loginProvider->GetLoginToken().empty();
}

}  // namespace

void SpinWheelManager::Describe(TypeBuilder<SpinWheelManager>& type) {
    type.Base<Component>();
    type.Field("cacheRefreshInterval", &SpinWheelManager::cacheRefreshInterval);
}

void SpinWheelManager::OnCreated() {
    // A second manager destroys its own object, so the first one stays the shared instance across
    // scene loads.
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
}

void SpinWheelManager::OnDestroyed() {
    // A duplicate is destroyed as well, and without this test it would clear the pointer to the
    // manager that remains.
    if (instance == this) instance = nullptr;
}

void SpinWheelManager::OnStarted() {
    if (instance != this) return;
    _cachedUserHistory.clear();
    _cachedAvailableRewards.clear();
    // -1 stands for a count not yet known, as distinct from 0, which means no spins are left.
    _cachedRemainingSpins = -1;
    // On a fresh install the token comes later, with the sign-in.
    GlobalData::OnUserLoggedIn.Subscribe(this, &SpinWheelManager::OnUserLoggedIn);
    InitializeAsync();
}

Task<> SpinWheelManager::InitializeAsync() {
    isRefreshing = true;
    co_await TimedRefresh();
    // Until this is set, OnUserLoggedIn leaves the lost spin to the call below, so a sign-in
    // during the first refresh does not start a second recovery beside it.
    _isInitialCacheComplete = true;
    co_await PayLostSpin();
}

Task<> SpinWheelManager::PayLostSpin() {
    // Without a token the note is kept, and the sign-in brings another attempt.
    if (!Encryption::HasKey(spinUnderWayKey) || !HasToken()) co_return;
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) co_return;
    // The platform itself pays a player who is not linked to the payment service.
    if (user->zbdRewardId.empty()) co_return ForgetSpinUnderWay();
    // The list is still empty if the earlier fetch failed, so the prizes are asked for once more.
    if (_cachedAvailableRewards.empty()) co_await RefreshRewardsCacheAsync();
    // Without the prizes the win cannot be judged; the note waits for the next sign-in or start.
    if (_cachedAvailableRewards.empty()) co_return;
    // FindLostSpin deletes the note before it returns a spin, so a later run finds no note and the
    // same win is not paid twice.
    const std::optional<SpinResult> lost = co_await FindLostSpin();
    if (!lost) co_return;
    const int sats = PayableSats(lost->amount, _cachedAvailableRewards);
    if (sats > 0) ZBD::OwedRewards::PayThroughService(sats, "spin");
}

void SpinWheelManager::OnUserLoggedIn(const std::optional<User>& user) {
    if (!user) return;
    if (_isInitialCacheComplete) PayLostSpin();
    // A refresh is already running, so no second full one is started. The count and the history
    // are fetched again because they belong to the player; the jackpot and the prizes are fetched
    // without a token check.
    if (isRefreshing) {
        // The answers under way may be of the token before this one.
        RefreshRemainingSpinsCacheAsync();
        RefreshUserHistoryCacheAsync();
        return;
    }
    isRefreshing = true;
    TimedRefresh();
}

void SpinWheelManager::OnFrame() {
    // With the last refresh at 120 and an interval of 300, the next is due from game time 420.
    const bool isDue = Clock::GameTime() - _lastRefreshTime >= cacheRefreshInterval;
    if (isDue && !isRefreshing) {
        isRefreshing = true;
        TimedRefresh();
    }
}

Task<> SpinWheelManager::TimedRefresh() {
    const Task<> refresh = RefreshAllCachesAsync();
    // WhenAny waits for the end of the refresh without passing on its error, so the flag below is
    // reset after a failure too. Otherwise OnFrame would never start another refresh.
    co_await WhenAny({refresh});
    isRefreshing = false;
    if (refresh.IsFaulted()) _lastRefreshTime = Clock::GameTime();
    refresh.Result();
}

Task<> SpinWheelManager::RefreshAllCachesAsync() {
    // A fetch that gets no answer returns quietly, so the refresh still counts as done and the
    // next try waits for the interval.
    co_await WhenAll({RefreshJackpotCacheAsync(), RefreshRemainingSpinsCacheAsync(), RefreshUserHistoryCacheAsync(),
                      RefreshRewardsCacheAsync()});
    _lastRefreshTime = Clock::GameTime();
}

Task<> SpinWheelManager::RefreshJackpotCacheAsync() {
    std::optional<Jackpot> jackpot = co_await API::SpinWheelAPI::GetCurrentJackpotAsync();
    if (!jackpot) co_return;
    _cachedJackpot = std::move(jackpot);
    OnJackpotCacheUpdated.Raise(*_cachedJackpot);
}

Task<> SpinWheelManager::RefreshRemainingSpinsCacheAsync() {
    if (!HasToken()) co_return;
    const int spins = co_await API::SpinWheelAPI::GetRemainingSpinsAsync();
    if (spins < 0) co_return;
    _cachedRemainingSpins = spins;
    OnRemainingSpinsCacheUpdated.Raise(spins);
}

Task<> SpinWheelManager::RefreshUserHistoryCacheAsync() {
    if (!HasToken()) co_return;
    auto history = co_await API::SpinWheelAPI::GetSpinHistoryAsync(historyLimit);
    if (!history) co_return;
    _cachedUserHistory = std::move(*history);
    OnUserHistoryCacheUpdated.Raise(_cachedUserHistory);
}

Task<> SpinWheelManager::RefreshRewardsCacheAsync() {
    auto rewards = co_await API::SpinWheelAPI::GetAvailableRewardsAsync();
    if (!rewards) co_return;
    _cachedAvailableRewards = std::move(*rewards);
    OnRewardsCacheUpdated.Raise(_cachedAvailableRewards);
}

Task<std::optional<SpinWheelManager::SpinResult>> SpinWheelManager::SpinAsync(bool isPaid) {
    std::optional<SpinResult> result = co_await API::SpinWheelAPI::SpinWheelAsync(isPaid);
    if (!result) co_return std::nullopt;
    // The count from before the spin may still be in the response cache.
    RequestHandler::RemoveFromCache(API::SpinWheelAPI::RemainingSpinsUrl());
    // If this fetch fails, the old count stays, but the result of the spin is still returned.
    co_await RefreshRemainingSpinsCacheAsync();
    co_return result;
}

bool SpinWheelManager::IsAmountOf(float amount, float prize) {
    // The tolerance grows with the values: around 100 it is 0.0001. For values below about 1 the
    // fixed floor applies; without it, 0 against 0 would test 0 < 0 and fail.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(amount), std::abs(prize)), 8 * std::numeric_limits<float>::epsilon());
    return std::abs(amount - prize) < tolerance;
}

int SpinWheelManager::PayableSats(double amount, const std::vector<Reward>& prizes) {
    // NaN, infinities and negative amounts are stopped here, before any conversion to int.
    if (!std::isfinite(amount) || amount < 0) {
        EngineLog::Warning(Format("A spin won {0}, which pays nothing.", amount));
        return 0;
    }
    float largest = 0;
    for (const Reward& prize : prizes) {
        // A matching prize pays its whole part: a win of 2.5 on a prize of 2.5 pays 2.
        if (IsAmountOf(static_cast<float>(amount), prize.amount)) return TruncateToInt(amount);
        largest = std::max(largest, prize.amount);
    }
    if (amount != std::floor(amount)) {
        EngineLog::Warning(Format("A spin won {0}, which is no prize of the wheel and pays nothing.", amount));
        return 0;
    }
    // With prizes of 10, 50 and 100, a win of 500 pays 100 and a win of 30 pays 30. With no prizes
    // the largest stays 0, so nothing is paid.
    const int sats = TruncateToInt(std::min(amount, static_cast<double>(largest)));
    EngineLog::Warning(Format("A spin won {0}, which is no prize of the wheel: it pays {1}.", amount, sats));
    return sats;
}

void SpinWheelManager::NoteSpinUnderWay(const std::set<std::string>& knownSpins) {
    // A new note replaces the earlier one. An empty set is stored as an empty array and still
    // counts as a note, so a player's very first spin can be found too.
    Encryption::SetString(spinUnderWayKey, Json(knownSpins).dump());
}

void SpinWheelManager::ForgetSpinUnderWay() {
    if (Encryption::HasKey(spinUnderWayKey)) Preferences::DeleteKey(Encryption::HashString(spinUnderWayKey));
}

Task<std::optional<std::set<std::string>>> SpinWheelManager::SpinIdsOnServer() {
    const auto history = co_await FreshHistory();
    // Null means the history could not be read, while a player without spins gets an empty set.
    // Callers must keep the two apart, since the empty set is a valid note.
    if (!history) co_return std::nullopt;
    std::set<std::string> ids;
    for (const SpinHistoryEntry& entry : *history) ids.insert(entry.id);
    co_return ids;
}

Task<std::optional<SpinWheelManager::SpinResult>> SpinWheelManager::FindLostSpin() {
    std::set<std::string> knownSpins;
    try {
        knownSpins = Json::parse(Encryption::GetString(spinUnderWayKey)).get<std::set<std::string>>();
    } catch (const Json::exception& error) {
        EngineLog::Error(std::string("The spins before a lost one cannot be read: ") + error.what());
        // A note that cannot be parsed would fail again at each start, so it is dropped.
        ForgetSpinUnderWay();
        co_return std::nullopt;
    }
    const auto history = co_await FreshHistory();
    // The note is kept here, so a later sign-in or start can try again.
    if (!history) co_return std::nullopt;
    // Told by another run meanwhile.
    if (!Encryption::HasKey(spinUnderWayKey)) co_return std::nullopt;
    // There is no await between the check above and this deletion, so a run that resumes later
    // finds the note gone and stops.
    ForgetSpinUnderWay();
    // These pointers refer into history, which must stay alive and unchanged until the result is
    // built at the end.
    std::vector<const SpinHistoryEntry*> added;
    for (const SpinHistoryEntry& entry : *history) {
        // With a and b noted, a history of a, b and c leaves c as the lost spin; with a further d
        // there are two candidates and none is taken.
        if (!knownSpins.contains(entry.id)) added.push_back(&entry);
    }
    // Only one new spin can be the lost one; more would be another device's too.
    if (added.size() != 1) co_return std::nullopt;
    EngineLog::Warning("The spin's answer was lost; its win is taken from the history.");
    RequestHandler::RemoveFromCache(API::SpinWheelAPI::RemainingSpinsUrl());
    co_await RefreshRemainingSpinsCacheAsync();
    const SpinHistoryEntry& spin = *added.front();
    co_return SpinResult{.spinId = spin.id, .amount = spin.amount, .isJackpot = spin.isJackpot};
}

Task<std::optional<std::vector<SpinWheelManager::SpinHistoryEntry>>> SpinWheelManager::FreshHistory() {
    // The URL is built with the same limit as the request below, so that the cached answer removed
    // is the one this request would otherwise get.
    RequestHandler::RemoveFromCache(API::SpinWheelAPI::SpinHistoryUrl(historyLimit));
    return API::SpinWheelAPI::GetSpinHistoryAsync(historyLimit);
}

std::optional<SpinWheelManager::SpinHistoryEntry> SpinWheelManager::GetSpinById(const std::string& spinId) const {
    const auto found = std::ranges::find(_cachedUserHistory, spinId, &SpinHistoryEntry::id);
    if (found == _cachedUserHistory.end()) return std::nullopt;
    return *found;
}

// No event is raised, so listeners keep what they show until the next successful fetch. The zeroed
// time makes a refresh due as soon as the game time itself has reached the interval.
void SpinWheelManager::ClearCache() {
    _cachedJackpot.reset();
    _cachedRemainingSpins = -1;
    _cachedUserHistory.clear();
    _cachedAvailableRewards.clear();
    _lastRefreshTime = 0;
    _isInitialCacheComplete = false;
}

void SpinWheelManager::SetCacheRefreshInterval(float seconds) {
    cacheRefreshInterval = std::max(seconds, shortestRefreshInterval);
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::Managers

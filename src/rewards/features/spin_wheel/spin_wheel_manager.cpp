#include "rewards/features/spin_wheel/spin_wheel_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK::SpinWheel::Managers {
namespace {

constexpr float shortestRefreshInterval = 60;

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
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
}

void SpinWheelManager::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void SpinWheelManager::OnStarted() {
    if (instance != this) return;
    _cachedUserHistory.clear();
    _cachedAvailableRewards.clear();
    _cachedRemainingSpins = -1;
    // On a fresh install the token comes later, with the sign-in.
    GlobalData::OnUserLoggedIn.Subscribe(this, &SpinWheelManager::OnUserLoggedIn);
    InitializeAsync();
}

Task<> SpinWheelManager::InitializeAsync() {
    isRefreshing = true;
    co_await TimedRefresh();
    _isInitialCacheComplete = true;
}

void SpinWheelManager::OnUserLoggedIn(const std::optional<User>& user) {
    if (!user) return;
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
    const bool isDue = Clock::GameTime() - _lastRefreshTime >= cacheRefreshInterval;
    if (isDue && !isRefreshing) {
        isRefreshing = true;
        TimedRefresh();
    }
}

Task<> SpinWheelManager::TimedRefresh() {
    const Task<> refresh = RefreshAllCachesAsync();
    co_await WhenAny({refresh});
    isRefreshing = false;
    if (refresh.IsFaulted()) _lastRefreshTime = Clock::GameTime();
    refresh.Result();
}

Task<> SpinWheelManager::RefreshAllCachesAsync() {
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
    co_await RefreshRemainingSpinsCacheAsync();
    co_return result;
}

std::optional<SpinWheelManager::SpinHistoryEntry> SpinWheelManager::GetSpinById(const std::string& spinId) const {
    const auto found = std::ranges::find(_cachedUserHistory, spinId, &SpinHistoryEntry::id);
    if (found == _cachedUserHistory.end()) return std::nullopt;
    return *found;
}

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

#include "rewards/features/jars/jars_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "engine/scene/scene.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/session/global_data.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

constexpr float shortestRefreshInterval = 60;

}  // namespace

void JarsManager::Describe(TypeBuilder<JarsManager>& type) {
    type.Base<Component>();
    type.Field("cacheRefreshInterval", &JarsManager::cacheRefreshInterval);
}

void JarsManager::OnCreated() {
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
    // Here rather than at the start, so that a sign-in in the first frames is heard.
    GlobalData::OnUserLoggedIn.Subscribe(this, &JarsManager::OnUserLoggedIn);
}

void JarsManager::OnStarted() {
    if (instance != this) return;
    _cachedUserJars.clear();
    _cachedStakingOptions.clear();
}

void JarsManager::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void JarsManager::OnUserLoggedIn(const std::optional<User>&) {
    InitializeAsync(CurrencyIdText(CurrencyId::SATS));
}

Task<> JarsManager::InitializeAsync(std::string currencyId) {
    if (_isInitialCacheComplete) co_return;
    _currentCurrencyId = currencyId;
    co_await WhenAll({RefreshUserJarsCacheAsync(), RefreshStakingOptionsCacheAsync()});
    _isInitialCacheComplete = true;
}

void JarsManager::OnFrame() {
    if (_currentCurrencyId.empty() || jarRefreshesInFlight > 0) return;
    if (Clock::GameTime() - _lastRefreshTime >= cacheRefreshInterval) RefreshUserJarsCacheAsync();
}

Task<> JarsManager::RefreshUserJarsCacheAsync() {
    if (_currentCurrencyId.empty()) co_return;
    ++jarRefreshesInFlight;
    std::optional<std::vector<Jar>> jars = co_await JarsAPI::GetUserJarsAsync(_currentCurrencyId);
    --jarRefreshesInFlight;
    // A failure waits the interval too, or it would be sent again in the next frame.
    _lastRefreshTime = Clock::GameTime();
    if (!jars) co_return;
    _cachedUserJars = std::move(*jars);
    OnUserJarsCacheUpdated.Raise(_cachedUserJars);
}

Task<> JarsManager::RefreshStakingOptionsCacheAsync() {
    if (_currentCurrencyId.empty()) co_return;
    std::optional<std::vector<StakingOption>> options = co_await JarsAPI::GetStakingOptionsAsync(_currentCurrencyId);
    if (!options) co_return;
    _cachedStakingOptions = std::move(*options);
    OnStakingOptionsCacheUpdated.Raise(_cachedStakingOptions);
}

void JarsManager::RefreshBalance() const {
    if (const auto currencies = CurrencyManager::Instance()) currencies->RefreshBalanceCacheAsync(false);
}

std::nullopt_t JarsManager::RefreshAfterFailure() {
    // A request whose answer was lost may have been carried out.
    RefreshUserJarsCacheAsync();
    RefreshBalance();
    return std::nullopt;
}

Task<std::optional<StakeResponse>> JarsManager::StakeAsync(float amount, std::string optionId) {
    if (_currentCurrencyId.empty()) co_return std::nullopt;
    std::optional<StakeResponse> response = co_await JarsAPI::StakeAsync(amount, optionId, _currentCurrencyId);
    if (!response) co_return RefreshAfterFailure();
    co_await RefreshUserJarsCacheAsync();
    RefreshBalance();
    co_return response;
}

Task<std::optional<UnstakeResponse>> JarsManager::UnstakeAsync(std::string jarId) {
    std::optional<UnstakeResponse> response = co_await JarsAPI::UnstakeAsync(jarId);
    if (!response) co_return RefreshAfterFailure();
    co_await RefreshUserJarsCacheAsync();
    RefreshBalance();
    co_return response;
}

std::optional<Jar> JarsManager::GetJarById(const std::string& id) const {
    const auto found = std::ranges::find(_cachedUserJars, id, &Jar::optionId);
    if (found == _cachedUserJars.end()) return std::nullopt;
    return *found;
}

std::optional<StakingOption> JarsManager::GetStakingOptionById(const std::string& optionId) const {
    const auto found = std::ranges::find(_cachedStakingOptions, optionId, &StakingOption::id);
    if (found == _cachedStakingOptions.end()) return std::nullopt;
    return *found;
}

void JarsManager::ClearCache() {
    _cachedUserJars.clear();
    _cachedStakingOptions.clear();
    _lastRefreshTime = 0;
    _isInitialCacheComplete = false;
}

void JarsManager::SetCacheRefreshInterval(float seconds) {
    cacheRefreshInterval = std::max(seconds, shortestRefreshInterval);
}

}  // namespace sw::TindraWeb3SDK::LockSats

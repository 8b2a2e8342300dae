/*
 * Keeps one shared copy of the player's jars and the staking options, and sends locks and claims
 * for the screens. A sign-in sets the currency and loads both lists; from then on the frame
 * callback renews the jars by time, while the options are fetched again only on request. Without a
 * currency nothing is fetched. Each successful fetch replaces its list whole and then raises its
 * event, so listeners can read the new state from the manager.
 */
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
    // The first manager stays; a later one destroys itself before it can subscribe, so a sign-in
    // is not handled twice.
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
    // No timed fetch starts while another is under way. With the default interval of 300, a list
    // that arrived at second 40 is asked for again at 340.
    if (_currentCurrencyId.empty() || jarRefreshesInFlight > 0) return;
    if (Clock::GameTime() - _lastRefreshTime >= cacheRefreshInterval) RefreshUserJarsCacheAsync();
}

Task<> JarsManager::RefreshUserJarsCacheAsync() {
    co_await FetchUserJars();
}

Task<bool> JarsManager::FetchUserJars() {
    if (_currentCurrencyId.empty()) co_return false;
    // A count rather than a flag, since the fetch after a lock can overlap a timed one.
    ++jarRefreshesInFlight;
    std::optional<std::vector<Jar>> jars = co_await JarsAPI::GetUserJarsAsync(_currentCurrencyId);
    --jarRefreshesInFlight;
    // A failure waits the interval too, or it would be sent again in the next frame.
    _lastRefreshTime = Clock::GameTime();
    if (!jars) co_return false;
    _cachedUserJars = std::move(*jars);
    OnUserJarsCacheUpdated.Raise(_cachedUserJars);
    co_return true;
}

Task<> JarsManager::RefreshStakingOptionsCacheAsync() {
    if (_currentCurrencyId.empty()) co_return;
    std::optional<std::vector<StakingOption>> options = co_await JarsAPI::GetStakingOptionsAsync(_currentCurrencyId);
    if (!options) co_return;
    _cachedStakingOptions = std::move(*options);
    OnStakingOptionsCacheUpdated.Raise(_cachedStakingOptions);
}

void JarsManager::ReadBalanceAgain() const {
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
}

Task<std::optional<StakeResponse>> JarsManager::StakeAsync(float amount, std::string optionId) {
    if (_currentCurrencyId.empty()) co_return std::nullopt;
    // Copied before the request, because the fetch below replaces the cached list and a new jar is
    // recognized by an id missing here.
    const std::vector<Jar> before = _cachedUserJars;
    std::optional<StakeResponse> response = co_await JarsAPI::StakeAsync(amount, optionId, _currentCurrencyId);
    co_await FetchUserJars();
    ReadBalanceAgain();
    if (response) co_return response;
    // A lock whose answer was lost may have been made: then the list holds a new jar of that option and amount.
    for (const Jar& jar : _cachedUserJars) {
        // After a lock of 100 on option "2", a jar with an unknown id, that option and that amount
        // supplies the answer; `stakedAt` and `status` stay empty.
        const bool isNew = std::ranges::find(before, jar.id, &Jar::id) == before.end();
        if (isNew && jar.optionId == optionId && jar.amount == amount) {
            co_return StakeResponse{.id = jar.id, .amount = jar.amount, .unlockAt = jar.releaseTime};
        }
    }
    co_return std::nullopt;
}

Task<std::optional<UnstakeResponse>> JarsManager::UnstakeAsync(std::string jarId) {
    const auto claimed = std::ranges::find(_cachedUserJars, jarId, &Jar::id);
    // The value is copied now, as the fetch below invalidates `claimed`. A jar not cached at this
    // point gives no value, and its absence later then proves nothing.
    const std::optional<float> expectedReturn =
        claimed != _cachedUserJars.end() ? std::optional(claimed->expectedReturn) : std::nullopt;
    std::optional<UnstakeResponse> response = co_await JarsAPI::UnstakeAsync(jarId);
    // The list must be known to be fresh: after a failed fetch, one emptied by `ClearCache` in the
    // meantime would look like a claimed jar.
    const bool isListRead = co_await FetchUserJars();
    ReadBalanceAgain();
    if (response) co_return response;
    // A claim whose answer was lost may have been paid: then the jar has left the list, which lists every jar not
    // yet claimed.
    if (isListRead && expectedReturn && std::ranges::find(_cachedUserJars, jarId, &Jar::id) == _cachedUserJars.end()) {
        co_return UnstakeResponse{.id = jarId, .amount = *expectedReturn};
    }
    co_return std::nullopt;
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

// Raises no event and keeps the currency, so the timed jar fetch goes on; `InitializeAsync` can
// load both lists again.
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

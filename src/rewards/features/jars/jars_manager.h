#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/features/jars/jars_api.h"

namespace sw::TindraWeb3SDK::LockSats {

/// The player's jars and the staking options of one currency, loaded at the first sign-in. The jars are fetched again
/// every `CacheRefreshInterval` seconds and after every lock and claim; a failed fetch keeps what was cached.
class JarsManager final : public Component {
public:
    static void Describe(TypeBuilder<JarsManager>& type);
    static Ref<JarsManager> Instance() { return instance; }

    static inline Event<const std::vector<Jar>&> OnUserJarsCacheUpdated;
    static inline Event<const std::vector<StakingOption>&> OnStakingOptionsCacheUpdated;

    /// Once: a later call ends at once.
    Task<> InitializeAsync(std::string currencyId);
    Task<> RefreshUserJarsCacheAsync();
    Task<> RefreshStakingOptionsCacheAsync();
    /// Null after a failure, and without a currency, when nothing is sent. The jars are fetched before it returns, and
    /// the balance is read again. An answer that was lost counts as the server's list of jars tells.
    Task<std::optional<StakeResponse>> StakeAsync(float amount, std::string optionId);
    Task<std::optional<UnstakeResponse>> UnstakeAsync(std::string jarId);

    /// The player's jar of that staking option: a slot's option id, not a jar's id.
    std::optional<Jar> GetJarById(const std::string& id) const;
    std::optional<StakingOption> GetStakingOptionById(const std::string& optionId) const;
    void ClearCache();
    void OnUserLoggedIn(const std::optional<User>& user);

    const std::vector<Jar>& UserJars() const { return _cachedUserJars; }
    const std::vector<StakingOption>& StakingOptions() const { return _cachedStakingOptions; }
    bool IsInitialCacheComplete() const { return _isInitialCacheComplete; }
    float CacheRefreshInterval() const { return cacheRefreshInterval; }
    /// A value below 60 is stored as 60.
    void SetCacheRefreshInterval(float seconds);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnFrame() override;
    /// Whether the list came.
    Task<bool> FetchUserJars();
    void ReadBalanceAgain() const;

    static inline Ref<JarsManager> instance;
    std::vector<Jar> _cachedUserJars;
    std::vector<StakingOption> _cachedStakingOptions;
    std::string _currentCurrencyId;
    float cacheRefreshInterval = 300;
    double _lastRefreshTime = 0;
    bool _isInitialCacheComplete = false;
    int jarRefreshesInFlight = 0;
};

}  // namespace sw::TindraWeb3SDK::LockSats

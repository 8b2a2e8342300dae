#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/features/spin_wheel/spin_wheel_api.h"

namespace sw::TindraWeb3SDK::SpinWheel::Managers {

/// The client's view of the spin wheel: the jackpot, the free spins left, the player's latest spins and the prizes.
/// It fetches them when it starts and after every sign-in, then every `CacheRefreshInterval` seconds, and announces
/// each change. A failed fetch keeps what was cached and announces nothing.
class SpinWheelManager final : public Component {
public:
    using Jackpot = API::Jackpot;
    using SpinHistoryEntry = API::SpinHistoryEntry;
    using Reward = API::Reward;
    using SpinResult = API::SpinResult;

    static void Describe(TypeBuilder<SpinWheelManager>& type);
    static Ref<SpinWheelManager> Instance() { return instance; }

    static inline Event<const Jackpot&> OnJackpotCacheUpdated;
    static inline Event<int> OnRemainingSpinsCacheUpdated;
    static inline Event<const std::vector<SpinHistoryEntry>&> OnUserHistoryCacheUpdated;
    static inline Event<const std::vector<Reward>&> OnRewardsCacheUpdated;

    /// The four fetches at once; the events follow the answers' order.
    Task<> RefreshAllCachesAsync();
    Task<> RefreshJackpotCacheAsync();
    Task<> RefreshRemainingSpinsCacheAsync();
    Task<> RefreshUserHistoryCacheAsync();
    Task<> RefreshRewardsCacheAsync();
    /// Null when the spin cannot be told of; otherwise the free spins are fetched afresh before it is returned.
    Task<std::optional<SpinResult>> SpinAsync(bool isPaid);

    /// The whole sats that a win of `amount` pays. One that is no prize of the wheel pays at most its largest prize,
    /// and nothing when it is negative, not finite or not whole. Such a win is logged.
    static int PayableSats(double amount, const std::vector<Reward>& prizes);
    /// Whether `amount` is that of `prize`, within a millionth.
    static bool IsAmountOf(float amount, float prize);

    /// Notes, before a spin whose win the client pays goes out, the spins that the server held: if its answer is lost,
    /// even with the game stopped, the spin beyond them is found (`FindLostSpin`) and paid, at the latest at the
    /// next start.
    static void NoteSpinUnderWay(const std::set<std::string>& knownSpins);
    static void ForgetSpinUnderWay();
    /// The ids of the player's latest spins on the server, read afresh; null when they cannot be had.
    Task<std::optional<std::set<std::string>>> SpinIdsOnServer();
    /// The one spin that the server holds beyond those noted, if there is exactly one; the note is forgotten once the
    /// history has told. Null too while the history cannot be read.
    Task<std::optional<SpinResult>> FindLostSpin();
    /// Pays the win of a spin still noted as under way, whose answer was lost, to a player linked to the payment
    /// service.
    Task<> PayLostSpin();

    /// Null when it is not among the cached spins.
    std::optional<SpinHistoryEntry> GetSpinById(const std::string& spinId) const;
    void ClearCache();

    const std::optional<Jackpot>& CurrentJackpot() const { return _cachedJackpot; }
    /// -1 until the platform has answered.
    int RemainingSpins() const { return _cachedRemainingSpins; }
    const std::vector<SpinHistoryEntry>& UserHistory() const { return _cachedUserHistory; }
    const std::vector<Reward>& AvailableRewards() const { return _cachedAvailableRewards; }
    bool IsInitialCacheComplete() const { return _isInitialCacheComplete; }
    /// Seconds; a value below 60 is stored as 60.
    float CacheRefreshInterval() const { return cacheRefreshInterval; }
    void SetCacheRefreshInterval(float seconds);

    static constexpr int historyLimit = 20;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnFrame() override;
    Task<> InitializeAsync();
    /// A full refresh that ends, also with an error, counts as the last one, so that a failure waits the interval.
    Task<> TimedRefresh();
    void OnUserLoggedIn(const std::optional<User>& user);
    /// Not from the response cache.
    Task<std::optional<std::vector<SpinHistoryEntry>>> FreshHistory();

    static inline Ref<SpinWheelManager> instance;
    std::optional<Jackpot> _cachedJackpot;
    int _cachedRemainingSpins = -1;
    std::vector<SpinHistoryEntry> _cachedUserHistory;
    std::vector<Reward> _cachedAvailableRewards;
    float cacheRefreshInterval = 300;
    double _lastRefreshTime = 0;
    bool _isInitialCacheComplete = false;
    bool isRefreshing = false;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::Managers

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/api/currency_records.h"
#include "rewards/core/session/user.h"

namespace sw::TindraWeb3SDK {

template <class T>
struct ServerWebResponse;

/// A currency's id as text. A `CurrencyId` converts to it, so operations take either.
struct CurrencyKey {
    CurrencyKey(CurrencyId id) : text(CurrencyIdText(id)) {}
    CurrencyKey(std::string id) : text(std::move(id)) {}
    CurrencyKey(const char* id) : text(id) {}

    std::string text;
};

/// The one cache of the player's balances, refreshed after a login, periodically and on request.
class CurrencyManager final : public Component {
public:
    using Balances = std::map<std::string, CurrencyResponse>;
    using Metadata = std::map<std::string, CurrencyMetaData>;
    /// Empty after a failure, unless the platform sent a record with its refusal.
    using Outcome = std::optional<CurrencyResponse>;

    static void Describe(TypeBuilder<CurrencyManager>& type);
    static Ref<CurrencyManager> Instance() { return instance; }

    // The maps are the live ones: copy what must stay as it is across a wait.
    static inline Event<const Balances&> OnBalanceCacheUpdated;
    static inline Event<const Metadata&> OnMetadataCacheUpdated;
    // With the totals, after every `OnBalanceCacheUpdated`.
    static inline Event<double> OnPendingBalanceChanged;
    static inline Event<double> OnLostBalanceChanged;
    /// A balance has become unknown, or known again.
    static inline Event<> OnBalanceDoubtChanged;

    /// Fetches every managed currency, and ends after a cool-down of three seconds. A call before that does nothing,
    /// whatever `forceRefresh` says.
    Task<> RefreshBalanceCacheAsync(bool forceRefresh = false);
    Task<> InitializeAsync();
    void ClearCache();

    /// 0 for a currency without a record.
    double GetBalanceForCurrency(const CurrencyKey& currencyId) const;
    std::optional<CurrencyMetaData> GetCurrencyMetadata(const CurrencyKey& currencyId) const;
    /// After a payment whose outcome is unknown (an answer lost, a link handed to a wallet), the cached balance may
    /// hold sats that have left. It stays in the cache but counts as unknown until a read that began after this call
    /// succeeds; the balances are read again after every cool-down until then. Only a managed currency can be doubted.
    void DoubtBalance(const CurrencyKey& currencyId);
    bool IsBalanceDoubted(const CurrencyKey& currencyId) const;
    /// After a change that the platform made (a credit for an ad): the balances are read again, after the cool-down
    /// of a refresh that is under way, until a read that began after this call succeeds. The cached one stays on show.
    void ReadAgain(const CurrencyKey& currencyId);
    // Over all currencies alike.
    double GetTotalAvailableBalance() const { return Total(&CurrencyResponse::balance); }
    double GetTotalPendingBalance() const { return Total(&CurrencyResponse::pending); }
    double GetTotalLostBalance() const { return Total(&CurrencyResponse::lost); }

    const Balances& BalanceCache() const { return balanceCache; }
    const Metadata& MetadataCache() const { return currencyMetadataCache; }
    bool IsInitialCacheComplete() const { return isInitialCacheComplete; }
    /// Seconds; at least 60 when set here.
    float CacheRefreshInterval() const { return cacheRefreshInterval; }
    void SetCacheRefreshInterval(float seconds);

    Task<bool> CanGivePendingAsync(CurrencyKey currencyId, int amount);
    Task<Outcome> SpendCurrencyAsync(CurrencyKey currencyId, int amount);
    Task<Outcome> AddCurrencyFromOfferAsync(std::string offerId, CurrencyKey currencyId, int amount);
    Task<Outcome> SetPendingAsync(CurrencyKey currencyId, int amount);
    Task<Outcome> SetLostAsync(CurrencyKey currencyId, int amount);

    // These three pay a linked player through the payment service. Without a signed-in user, or without that service's
    // client when it is needed, they fail before anything has moved.
    Task<Outcome> GivePendingAsync(CurrencyKey currencyId, int amount);
    Task<Outcome> RedeemLostAsync(CurrencyKey currencyId, int amount);
    /// True only for a forced payment to a linked player. Unforced, such a player's sats stay pending; anyone else's
    /// are given at once, and the result is false all the same.
    static Task<bool> TryGiveSats(int sats, bool force = false, bool refreshBalance = true);

    Task<> OnUserLoggedIn(std::optional<User> user);
    void OnLoginStateChanged(bool isLoggedIn);
    void OnCurrencyChanged(const std::string& currencyId);

    std::vector<std::string> managedCurrencyIds{"1"};

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void OnFrame() override;

    Task<> FetchBalances();
    Task<Outcome> StoreOnSuccess(std::string currencyId, Task<ServerWebResponse<CurrencyResponse>> call);
    /// The projected record once the payment is paid, or stored to be paid by a later start.
    Task<Outcome> PayPending(std::string currencyId, int amount);
    /// A negative amount gives it back.
    void TakeOffPending(const std::string& paidUser, const std::string& currencyId, double amount);
    void Store(const std::string& currencyId, CurrencyResponse record);
    void CacheMetadata(const std::optional<CurrencyMetaData>& metadata);
    void NotifyBalances() const;
    double Total(double CurrencyResponse::* amount) const;

    static inline Ref<CurrencyManager> instance;
    float cacheRefreshInterval = 300;
    Balances balanceCache;
    Metadata currencyMetadataCache;
    /// Pending amounts that were paid through the payment service, by currency, in the encrypted store under the
    /// user's id. The platform is not told, and goes on listing them, also after a restart.
    static std::map<std::string, double> PaidPending(const std::string& paidUser);
    static void SetPaidPending(const std::string& paidUser, const std::map<std::string, double>& paid);
    struct Reread {
        /// The number of the first read that counts.
        int firstRead;
        bool isDoubted;
    };
    void AskForRead(const std::string& currencyId, bool isDoubted);

    std::map<std::string, Reread> rereads;
    /// Of the last sign-in, or of the user whom this manager last paid.
    std::string userId;
    int readCount = 0;
    double lastRefreshTime = 0;
    bool isInitialCacheComplete = false;
    bool isRefreshing = false;
};

}  // namespace sw::TindraWeb3SDK

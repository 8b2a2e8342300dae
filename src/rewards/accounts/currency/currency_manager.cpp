/*
 * Keeps the last known record of each managed currency and reads them again on login, on change
 * events, at an interval and on request. Reads go through RefreshBalanceCacheAsync, which lets one
 * run at a time, then Store and the events that displays listen to. Payments to linked players go
 * through ZBD::OwedRewards, while other players are served by the platform. Pending amounts
 * already paid to a linked player are kept on the disk per user and subtracted from the platform's
 * records in Store, so the same amount is not offered twice.
 */
#include "rewards/accounts/currency/currency_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/format.h"
#include "base/json.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"
#include "rewards/core/util/encryption.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double coolDownSeconds = 3;
// The user's id is appended, so that players on one device do not share their paid amounts.
constexpr auto paidPendingKey = "CurrencyManager.paidPending.";
constexpr float shortestRefreshInterval = 60;

Task<User> SignedInUser() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) throw InvalidOperationError("Nobody is signed in.");
    co_return *user;
}

Task<bool> IsUserLinked() {
    co_return !(co_await SignedInUser()).zbdRewardId.empty();
}

using Payment = ZBD::OwedRewards::Payment;

// Called before anything is changed, so that a missing client stops a payout while no amount has
// been taken off or redeemed.
Ref<ZBD::ZBDController> RequirePayments() {
    const auto payments = ZBD::ZBDController::Instance();
    if (!payments) throw InvalidOperationError("The payment service's client is missing.");
    return payments;
}

}  // namespace

void CurrencyManager::Describe(TypeBuilder<CurrencyManager>& type) {
    type.Base<Component>();
    type.Field("managedCurrencyIds", &CurrencyManager::managedCurrencyIds);
    type.Field("cacheRefreshInterval", &CurrencyManager::cacheRefreshInterval);
}

void CurrencyManager::OnCreated() {
    // A second manager, for instance from a scene that is loaded again, removes its own object and
    // leaves the first in place.
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
    if (managedCurrencyIds.empty()) {
        EngineLog::Warning("No currency IDs specified in CurrencyManager");
        managedCurrencyIds = {CurrencyIdText(CurrencyId::SATS)};
    }
}

void CurrencyManager::OnStarted() {
    // A duplicate that still gets this call must not subscribe, or it would answer the events as
    // well.
    if (instance != this) return;
    GlobalData::OnUserLoggedIn.Subscribe(this, &CurrencyManager::OnUserLoggedIn);
    CurrencyAPI::OnCurrencyChanged.Subscribe(this, &CurrencyManager::OnCurrencyChanged);
    // A login from before the subscription raises no event here any more, so it is picked up
    // directly.
    if (ILoginProvider::CurrentUser) InitializeAsync();
}

void CurrencyManager::OnFrame() {
    // A requested read does not wait for the interval. isRefreshing also covers the cool-down, so
    // a request that keeps failing is repeated after a pause of 3 seconds, not in each frame.
    const bool isDue = Clock::GameTime() - lastRefreshTime >= cacheRefreshInterval || !rereads.empty();
    if (isDue && !isRefreshing && instance == this) RefreshBalanceCacheAsync();
}

Task<> CurrencyManager::OnUserLoggedIn(std::optional<User> user) {
    DebugLog("[CurrencyManager] user logged in: {0} refreshing balance cache", user ? user->id : "");
    // Set before the read, because Store uses it to find which paid amounts to subtract.
    if (user) userId = user->id;
    co_await InitializeAsync();
    RefreshBalanceCacheAsync();
}

void CurrencyManager::OnLoginStateChanged(bool isLoggedIn) {
    if (isLoggedIn) RefreshBalanceCacheAsync();
}

void CurrencyManager::OnCurrencyChanged(const std::string& currencyId) {
    if (std::ranges::count(managedCurrencyIds, currencyId) > 0) RefreshBalanceCacheAsync();
}

Task<> CurrencyManager::InitializeAsync() {
    co_await RefreshBalanceCacheAsync();
    // Not reached if the refresh throws, so the flag then stays false.
    isInitialCacheComplete = true;
}

Task<> CurrencyManager::RefreshBalanceCacheAsync(bool) {
    // Tests and sets the flag in one step. An overlapping call finishes at once, without waiting
    // for the running read, so its caller cannot count on fresh balances.
    if (std::exchange(isRefreshing, true)) co_return;
    const Task<> fetch = FetchBalances();
    // The cool-down follows an error too, or the periodic refresh would repeat that in every frame.
    co_await WhenAny({fetch});
    co_await Delay(coolDownSeconds);
    isRefreshing = false;
    // Passes an error of the read on to the caller. It has to come after the flag is cleared, or
    // one failed read would block all later refreshes.
    fetch.Result();
}

Task<> CurrencyManager::FetchBalances() {
    // Copied, so that ids and reads keep matching by index even if the managed list changes during
    // the wait.
    const std::vector<std::string> ids = managedCurrencyIds;
    // Numbers this read, so that it can be told apart from requests made after it began.
    const int read = ++readCount;
    std::vector<Task<CurrencyAPI::Balance>> reads;
    for (const std::string& id : ids) reads.push_back(CurrencyAPI::GetBalance(id, ""));
    co_await WhenAll({reads.begin(), reads.end()});

    bool stored = false;
    bool settled = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const CurrencyAPI::Balance result = reads[i].Result();
        // A currency that could not be read keeps its old record and its open request, while the
        // others are still stored.
        if (!result.success) continue;
        Store(ids[i], *result.data);
        DebugLog("[CurrencyManager] Refreshed balance for {0} : {1}", ids[i], result.data->balance);
        CacheMetadata(result.data->linkedWeb3Currency);
        stored = true;
        // A request is met by a read that began after it. If read 4 is under way when a read is
        // asked for, firstRead becomes 5: read 4 stores its balance but leaves the request open,
        // and read 5 closes it.
        if (const auto reread = rereads.find(ids[i]); reread != rereads.end() && reread->second.firstRead <= read) {
            settled = settled || reread->second.isDoubted;
            rereads.erase(reread);
        }
    }
    // With nothing stored lastRefreshTime stays old, so OnFrame tries again as soon as the
    // cool-down is over.
    if (!stored) co_return;
    lastRefreshTime = Clock::GameTime();
    NotifyBalances();
    // Raised after the loop has removed the request and stored the balance, so listeners that look
    // now find the doubt gone and the new number in place.
    if (settled) OnBalanceDoubtChanged.Raise();
}

// Until a later read succeeds, IsBalanceDoubted is true for the currency and displays show a mark
// in place of the old number.
void CurrencyManager::DoubtBalance(const CurrencyKey& currencyId) {
    AskForRead(currencyId.text, true);
}

// Asks for a fresh read but leaves the present number on show.
void CurrencyManager::ReadAgain(const CurrencyKey& currencyId) {
    AskForRead(currencyId.text, false);
}

bool CurrencyManager::IsBalanceDoubted(const CurrencyKey& currencyId) const {
    const auto reread = rereads.find(currencyId.text);
    return reread != rereads.end() && reread->second.isDoubted;
}

void CurrencyManager::AskForRead(const std::string& currencyId, bool isDoubted) {
    // Only a managed currency is read again.
    if (std::ranges::count(managedCurrencyIds, currencyId) == 0) return;
    // A read that is under way, or an answer kept for a moment, may be from before the change.
    const bool wasDoubted = IsBalanceDoubted(currencyId);
    // A doubt outlasts later plain requests: ReadAgain after DoubtBalance moves firstRead up but
    // keeps isDoubted.
    rereads[currencyId] = {.firstRead = readCount + 1, .isDoubted = isDoubted || wasDoubted};
    RequestHandler::ClearCache();
    // Raised when a doubt begins, not when it is repeated.
    if (isDoubted && !wasDoubted) OnBalanceDoubtChanged.Raise();
}

// The platform still lists amounts that were paid through the service, so they are subtracted
// here: 50 pending with 30 paid is stored as 20, and with 60 paid as 0. Without a known user the
// record is stored as it came.
void CurrencyManager::Store(const std::string& currencyId, CurrencyResponse record) {
    if (!userId.empty()) {
        const std::map<std::string, double> paid = PaidPending(userId);
        if (const auto entry = paid.find(currencyId); entry != paid.end() && entry->second > 0) {
            record.pending = std::max(record.pending - entry->second, 0.0);
        }
    }
    balanceCache[currencyId] = std::move(record);
}

// Nothing stored gives an empty map. An unreadable text gives infinite paid amounts, which Store
// turns into 0 pending, and PayPending then refuses any amount.
std::map<std::string, double> CurrencyManager::PaidPending(const std::string& paidUser) {
    const std::string text = Encryption::GetString(std::string(paidPendingKey) + paidUser);
    if (text.empty()) return {};
    try {
        return Json::parse(text).get<std::map<std::string, double>>();
    } catch (const Json::exception& error) {
        // What was paid cannot be told apart any more: nothing more is paid from the pending balance.
        static bool isReported = false;
        // This runs for many stored records, so the error is logged once per run of the program.
        if (!std::exchange(isReported, true)) {
            EngineLog::Error(Format("[CurrencyManager] The paid pending amounts cannot be read: {0}", error.what()));
        }
        return {{CurrencyIdText(CurrencyId::SATS), std::numeric_limits<double>::infinity()},
                {CurrencyIdText(CurrencyId::ORV), std::numeric_limits<double>::infinity()},
                {CurrencyIdText(CurrencyId::CP), std::numeric_limits<double>::infinity()}};
    }
}

void CurrencyManager::SetPaidPending(const std::string& paidUser, const std::map<std::string, double>& paid) {
    Encryption::SetString(std::string(paidPendingKey) + paidUser, Json(paid).dump());
    // On the disk before the payment goes out, so that a kill cannot make it payable again.
    Preferences::Save();
}

void CurrencyManager::CacheMetadata(const std::optional<CurrencyMetaData>& metadata) {
    // The first metadata for an id stays until ClearCache, and the event is raised just for a new
    // id.
    if (metadata && currencyMetadataCache.try_emplace(metadata->id, *metadata).second) {
        OnMetadataCacheUpdated.Raise(currencyMetadataCache);
    }
}

void CurrencyManager::NotifyBalances() const {
    OnBalanceCacheUpdated.Raise(balanceCache);
    OnPendingBalanceChanged.Raise(GetTotalPendingBalance());
    OnLostBalanceChanged.Raise(GetTotalLostBalance());
}

// Raises no event, and leaves open read requests and the paid amounts on the disk as they are.
void CurrencyManager::ClearCache() {
    balanceCache.clear();
    currencyMetadataCache.clear();
    lastRefreshTime = 0;
    isInitialCacheComplete = false;
}

// An unknown currency gives 0 too. Where that matters, ask whether the cache contains the id, as
// the balance display does.
double CurrencyManager::GetBalanceForCurrency(const CurrencyKey& currencyId) const {
    const auto entry = balanceCache.find(currencyId.text);
    return entry == balanceCache.end() ? 0 : entry->second.balance;
}

std::optional<CurrencyMetaData> CurrencyManager::GetCurrencyMetadata(const CurrencyKey& currencyId) const {
    const auto entry = currencyMetadataCache.find(currencyId.text);
    if (entry == currencyMetadataCache.end()) return std::nullopt;
    return entry->second;
}

double CurrencyManager::Total(double CurrencyResponse::* amount) const {
    double total = 0;
    for (const auto& [id, record] : balanceCache) total += record.*amount;
    return total;
}

void CurrencyManager::SetCacheRefreshInterval(float seconds) {
    // A request for 10 seconds becomes 60, while 90 stays 90.
    cacheRefreshInterval = std::max(seconds, shortestRefreshInterval);
}

Task<bool> CurrencyManager::CanGivePendingAsync(CurrencyKey currencyId, int amount) {
    return CurrencyAPI::CheckPending(currencyId.text, amount);
}

Task<CurrencyManager::Outcome> CurrencyManager::SpendCurrencyAsync(CurrencyKey currencyId, int amount) {
    return StoreOnSuccess(currencyId.text, CurrencyAPI::SpendCurrency(currencyId.text, "", amount));
}

Task<CurrencyManager::Outcome> CurrencyManager::AddCurrencyFromOfferAsync(std::string offerId, CurrencyKey currencyId,
                                                                          int amount) {
    return StoreOnSuccess(currencyId.text, CurrencyAPI::AddCurrencyFromOffer(offerId, currencyId.text, "", amount));
}

Task<CurrencyManager::Outcome> CurrencyManager::SetPendingAsync(CurrencyKey currencyId, int amount) {
    return StoreOnSuccess(currencyId.text, CurrencyAPI::SetPending(currencyId.text, "", amount));
}

Task<CurrencyManager::Outcome> CurrencyManager::SetLostAsync(CurrencyKey currencyId, int amount) {
    return StoreOnSuccess(currencyId.text, CurrencyAPI::SetLost(currencyId.text, "", amount));
}

// Stores the record that the platform returned for the change, so the new balance shows without
// another read. Data in a refusal is handed to the caller but not stored.
Task<CurrencyManager::Outcome> CurrencyManager::StoreOnSuccess(std::string currencyId,
                                                               Task<CurrencyAPI::Balance> call) {
    const CurrencyAPI::Balance result = co_await call;
    if (result.success && result.data) {
        Store(currencyId, *result.data);
        NotifyBalances();
    }
    co_return result.data;
}

Task<CurrencyManager::Outcome> CurrencyManager::GivePendingAsync(CurrencyKey currencyId, int amount) {
    const User user = co_await SignedInUser();
    // The login may have been missed, and PayPending and Store need to know whose amounts they
    // handle.
    userId = user.id;
    if (!user.zbdRewardId.empty()) co_return co_await PayPending(currencyId.text, amount);
    const CurrencyAPI::Balance result = co_await CurrencyAPI::GivePending(currencyId.text, "", amount);
    if (result.success) co_await RefreshBalanceCacheAsync();
    co_return result.data;
}

// Throws when the client or the cached record is missing, and returns nothing when the amount is
// below 1 or above the pending balance.
Task<CurrencyManager::Outcome> CurrencyManager::PayPending(std::string currencyId, int amount) {
    RequirePayments();
    if (!balanceCache.contains(currencyId)) throw InvalidOperationError("The balance of that currency is not known.");
    // A copy, as the cached record is changed below and may be replaced during the wait.
    const CurrencyResponse before = balanceCache[currencyId];
    if (amount < 1 || before.pending < amount) co_return std::nullopt;

    // Taken off in the frame that stores the payment as owed, and kept on the disk, so that neither a call made while
    // this one waits nor a later start can pay the same amount again. The owed store pays it until it lands.
    const std::string paidUser = userId;
    TakeOffPending(paidUser, currencyId, amount);
    // A refusal is the one outcome that puts the amount back. After the others it stays off,
    // because the owed store goes on with the payment. paidUser makes sure that it returns to the
    // same player even if another has signed in meanwhile.
    if (co_await ZBD::OwedRewards::PayThroughService(amount, "pending payout") == Payment::Refused) {
        TakeOffPending(paidUser, currencyId, -amount);
        co_return std::nullopt;
    }
    // Worked out from the copy, not read again: balance 100 and pending 50 with an amount of 30
    // give 130 and 20.
    co_return CurrencyResponse{
        .balance = before.balance + amount, .pending = before.pending - amount, .lost = before.lost};
}

// A negative amount puts back what was taken: 30 and then -30 leave 0 paid. The disk is written
// first, and the cache is changed just while it belongs to the same user.
void CurrencyManager::TakeOffPending(const std::string& paidUser, const std::string& currencyId, double amount) {
    std::map<std::string, double> paid = PaidPending(paidUser);
    paid[currencyId] += amount;
    SetPaidPending(paidUser, paid);
    if (balanceCache.contains(currencyId) && paidUser == userId) balanceCache[currencyId].pending -= amount;
}

Task<CurrencyManager::Outcome> CurrencyManager::RedeemLostAsync(CurrencyKey currencyId, int amount) {
    const bool isLinked = co_await IsUserLinked();
    // Checked before the platform is told, as a redemption made there could not be paid out
    // without the client.
    if (isLinked) RequirePayments();
    const CurrencyAPI::Balance result = co_await CurrencyAPI::RedeemLost(currencyId.text, "", amount);
    if (!result.success) co_return result.data;

    if (!isLinked) {
        // A linked player is paid through the service instead. If that refuses, the caller gets
        // nothing, although the platform accepted the redemption.
        co_await RefreshBalanceCacheAsync();
    } else if (co_await ZBD::OwedRewards::PayThroughService(amount, "redemption") == Payment::Refused) {
        co_return std::nullopt;
    }
    co_return result.data;
}

// True means that the service paid the sats during this call. Payments that are still owed give
// false, as does the route over the pending balance. Throws when nobody is signed in.
Task<bool> CurrencyManager::TryGiveSats(int sats, bool force, bool refreshBalance) {
    const bool isLinked = co_await IsUserLinked();
    if (isLinked && force) {
        RequirePayments();
        const bool paid = co_await ZBD::OwedRewards::PayThroughService(sats, "reward") == Payment::Paid;
        if (paid && refreshBalance && instance) co_await instance->RefreshBalanceCacheAsync();
        co_return paid;
    }
    // The sats become pending first. An unlinked player is given them right away, while a linked
    // player who is not forced keeps them pending until GivePendingAsync is called.
    co_await instance->SetPendingAsync(CurrencyId::SATS, sats);
    if (!isLinked) co_await instance->GivePendingAsync(CurrencyId::SATS, sats);
    co_return false;
}

}  // namespace sw::TindraWeb3SDK

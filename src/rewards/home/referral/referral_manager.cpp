/*
 * Keeps one copy of the player's referral data and answers questions about it from that copy or
 * from the server. A getter first looks at the age of the last full refresh and at whether its own
 * entry is present; otherwise it queues a coroutine that fetches the entry, stores it and calls
 * back. A full refresh replaces all the entries together and is the only thing that sets the
 * refresh time. Start-up and sign-in trigger that refresh, while a balance update asks for
 * eligibility alone.
 */
#include "rewards/home/referral/referral_manager.h"

#include "base/clock.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/home/referral/referral_system_api.h"

namespace sw::TindraWeb3SDK {
namespace {

// Lets the callers pass an empty callback, since calling an empty `std::function` throws.
template <class Callback, class... Args>
void Answer(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

// The link is expanded only here, at the moment of opening, so it follows the settings as they are
// then.
void OpenLink(const std::string& link) {
    if (!link.empty()) AddressOpener::Open(Settings::Expand(link));
}

}  // namespace

void ReferralManager::Describe(TypeBuilder<ReferralManager>& type) {
    type.Base<Component>();
    type.Field("cacheRefreshInterval", &ReferralManager::cacheRefreshInterval);
    type.Field("learnMoreLink", &ReferralManager::learnMoreLink);
    type.Field("termsAndConditionsLink", &ReferralManager::termsAndConditionsLink);
    type.Action("ShowMoreInfoExternally", &ReferralManager::ShowMoreInfoExternally);
    type.Action("ShowTermsAndConditionsExternally", &ReferralManager::ShowTermsAndConditionsExternally);
}

void ReferralManager::OnCreated() {
    // A second manager in the scene removes itself before it subscribes to anything or replaces
    // the shared pointers.
    if (instance) return Object().Destroy();
    instance = this;
    IReferralManager::Instance = this;
    GlobalData::OnUserLoggedIn.Subscribe(this, &ReferralManager::OnUserLoggedIn);
    // Raised last, so that a listener already finds the instance in place.
    IReferralManager::InstanceCreated.Raise();
}

void ReferralManager::OnDestroyed() {
    Deinitialize();
}

void ReferralManager::OnQuit() {
    Deinitialize();
    ReferralSystemAPI::OnQuit();
}

// Runs from `OnStarted`. The balance subscription comes first, so that it exists even when there
// is no token and no refresh is made.
void ReferralManager::Initialize() {
    PreInitialize();
    // Without a token the refresh could only be refused; the sign-in makes it.
    if (TindraWeb3Settings::LoginProvider().GetLoginToken().empty()) {
        isInitialized = true;
        return;
    }
    // The flag is set whether or not the refresh brought data: it means that the first attempt is
    // over, not that the cache is filled.
    UpdateCache([this](bool) { isInitialized = true; });
}

void ReferralManager::PreInitialize() {
    // Several paths lead here, and the flag keeps the handler from being subscribed twice.
    // `Deinitialize` clears it, so a later call subscribes again.
    if (preInitialized) return;
    preInitialized = true;
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(this, &ReferralManager::OnOnBalanceCacheUpdated);
}

// May run twice, on quitting and then on destruction; the second run finds everything already
// reset. Clearing the refresh time makes the cache stale, so the emptied entries are not taken for
// answers.
void ReferralManager::Deinitialize() {
    CurrencyManager::OnBalanceCacheUpdated.Unsubscribe(this, &ReferralManager::OnOnBalanceCacheUpdated);
    preInitialized = false;
    cachedData = {};
    lastRefreshTime.reset();
    isInitialized = false;
}

bool ReferralManager::IsCacheFresh() const {
    // With an interval of 30 and a refresh at 100 seconds, the cache is fresh at 129.9 and stale
    // at 130. No refresh time at all means stale.
    return lastRefreshTime && Clock::RealTime() - *lastRefreshTime < cacheRefreshInterval;
}

// Passes no callback, as only the cached eligibility matters here. While the cache is fresh this
// makes no request, however often balances change.
void ReferralManager::OnOnBalanceCacheUpdated(const CurrencyManager::Balances&) {
    CheckReferralEligibility();
}

void ReferralManager::OnUserLoggedIn(const std::optional<User>& user) {
    // The event may come without a user, and then there is nobody to fetch data for.
    if (!user) return;
    // Whoever waits for the first data, such as the profile button, is told by `CacheUpdated`.
    UpdateCache([this](bool) { isInitialized = true; });
}

// The common way to the queue. A call made before initialisation has ended still sets up the
// balance subscription.
void ReferralManager::Enqueue(std::function<Task<>()> call) {
    if (!isInitialized) PreInitialize();
    ApiRequestQueue::Enqueue(this, std::move(call));
}

// A refresh without a result empties every entry and leaves the refresh time alone, which is why
// the getters test for their entry as well as for freshness. With a result, listeners hear of the
// new data before the callback does.
void ReferralManager::UpdateCache(OkCallback callback) {
    Enqueue([this, callback] -> Task<> {
        std::optional<ReferralMetadata> result = co_await ReferralSystemAPI::GetAllDataAsync();
        cachedData = result.value_or(ReferralMetadata{});
        if (result) {
            CacheUpdated.Raise();
            lastRefreshTime = Clock::RealTime();
        }
        Answer(callback, result.has_value());
    });
}

// The fetched eligibility is stored, but the refresh time does not move, so with a stale cache the
// next call asks the server again. A fresh cache answers even when it holds no eligibility, and
// the callback then gets an empty optional.
void ReferralManager::CheckReferralEligibility(EligibilityCallback callback) {
    if (IsCacheFresh()) return Answer(callback, cachedData.eligibility);
    Enqueue([this, callback] -> Task<> {
        cachedData.eligibility = co_await ReferralSystemAPI::CheckReferralEligibilityAsync();
        Answer(callback, cachedData.eligibility);
    });
}

// An answer with data is cached and its code passed on even if `success` is false; the callback
// has to look at its first argument. Without data it gets false and an empty text, and the cached
// code stays.
void ReferralManager::GenerateReferralCode(TextCallback callback) {
    Enqueue([this, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::GenerateReferralCodeAsync();
        if (!response || !response->data) co_return Answer(callback, false, std::string());
        cachedData.referralCode = response->data;
        Answer(callback, response->success, response->data->code);
    });
}

// The code is captured by value because the queued call may run after this method has returned. A
// refused code leaves both caches untouched.
void ReferralManager::ApplyReferralCode(std::string code, TextCallback callback) {
    Enqueue([this, code, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::ApplyReferralCodeAsync(code);
        if (!response || !response->success || !response->data) {
            co_return Answer(callback, false, std::string("Unable to add code"));
        }
        // The referrer has changed: neither this cache nor the transport's may serve the old one.
        cachedData.referrer.reset();
        RequestHandler::RemoveFromCache(ReferralSystemAPI::UrlOf("api/web3/referral/referrer?"));
        RequestHandler::RemoveFromCache(ReferralSystemAPI::UrlOf("api/web3/referral/all?"));
        AnalyticsManager::LogEvent("user_applied_referral_code", {{"code", code}});
        Answer(callback, true, response->data->code);
    });
}

void ReferralManager::GetUserReferralCode(TextCallback callback) {
    // All three tests must hold: a fresh cache with no code, or with an empty one, still goes to
    // the server.
    if (IsCacheFresh() && cachedData.referralCode && !cachedData.referralCode->code.empty()) {
        return Answer(callback, true, cachedData.referralCode->code);
    }
    GetUserReferralCodeFromServer(std::move(callback));
}

// The text tells two failures apart: it is empty when no response came, and "Unable to get code"
// when one came without success or data.
void ReferralManager::GetUserReferralCodeFromServer(TextCallback callback) {
    Enqueue([this, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::GetUserReferralCodeAsync();
        if (!response) co_return Answer(callback, false, std::string());
        if (!response->success || !response->data) co_return Answer(callback, false, std::string("Unable to get code"));
        cachedData.referralCode = response->data;
        Answer(callback, true, response->data->code);
    });
}

// A referrer with an empty username counts as absent, so a player without one causes a request at
// each call.
void ReferralManager::GetUserReferrer(ReferrerCallback callback) {
    if (IsCacheFresh() && cachedData.referrer && !cachedData.referrer->username.empty()) {
        return Answer(callback, cachedData.referrer);
    }
    GetUserReferrerFromServer(std::move(callback));
}

// On failure the callback gets nothing, while a referrer cached earlier is kept.
void ReferralManager::GetUserReferrerFromServer(ReferrerCallback callback) {
    Enqueue([this, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::GetUserReferrerAsync();
        if (!response || !response->success || !response->data) co_return Answer(callback, std::nullopt);
        cachedData.referrer = response->data;
        Answer(callback, cachedData.referrer);
    });
}

void ReferralManager::GetUserReferrals(ReferralsCallback callback) {
    // Only presence counts here: an empty list is a valid answer and is served from the cache.
    if (IsCacheFresh() && cachedData.referrals) return Answer(callback, true, cachedData.referrals);
    GetUserReferralsFromServer(std::move(callback));
}

void ReferralManager::GetUserReferralsFromServer(ReferralsCallback callback) {
    Enqueue([this, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::GetUserReferralsAsync();
        if (!response || !response->success || !response->data) co_return Answer(callback, false, std::nullopt);
        cachedData.referrals = response->data;
        Answer(callback, true, cachedData.referrals);
    });
}

// Callers get only the list; the total stays in the cached record.
void ReferralManager::GetUserReferralRewards(RewardsCallback callback) {
    if (IsCacheFresh() && cachedData.rewards) return Answer(callback, cachedData.rewards->rewards);
    GetUserReferralRewardsFromServer(std::move(callback));
}

// The total and the list are stored together, so the cached pair comes from one response.
void ReferralManager::GetUserReferralRewardsFromServer(RewardsCallback callback) {
    Enqueue([this, callback] -> Task<> {
        const auto response = co_await ReferralSystemAPI::GetUserReferralRewardsAsync();
        if (!response || !response->success || !response->data) co_return Answer(callback, std::nullopt);
        cachedData.rewards = RewardsData{response->data->totalRewards, response->data->rewards};
        Answer(callback, cachedData.rewards->rewards);
    });
}

void ReferralManager::ShowMoreInfoExternally() const {
    OpenLink(learnMoreLink);
}

void ReferralManager::ShowTermsAndConditionsExternally() const {
    OpenLink(termsAndConditionsLink);
}

void ReferralManager::DebugAddSatsToAccountAndRefereeAccount(int amount) {
    ReferralSystemAPI::DebugAddSatsToAccountAndRefereeAccount(amount);
}

}  // namespace sw::TindraWeb3SDK

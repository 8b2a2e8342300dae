/*
 * Holds the list of offers and the state of each, and runs the loads and claims that change them.
 * A login leads through Initialize to InitializeOffers, which chains GetOffers and
 * CheckCompletedOffers and announces the offers once both are done. ClaimOffer sends a claim,
 * records its success in the same state cache and makes the list due for a new fetch. Requests go
 * through ApiRequestQueue and report by callback or event, while a fresh cached list or a refused
 * claim is answered before the call returns.
 */
#include "rewards/features/offerwall/offerwall_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/features/offerwall/offerwall_api.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

// States are keyed by the id as text, as the server's completions carry it: offer 42 is "42".
std::string Key(int offerId) {
    return Format("{0}", offerId);
}

bool ApproximatelyEqual(float a, float b) {
    const float larger = std::max(std::abs(a), std::abs(b));
    // The tolerance is a millionth of the larger value, so 100 and 100.00005 are equal while 100
    // and 100.01 are not. The tiny second term matters near zero: for two zeros the first term is
    // 0, and 0 < 0 would call them different.
    return std::abs(a - b) < std::max(0.000001f * larger, 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void OfferwallManager::Describe(TypeBuilder<OfferwallManager>& type) {
    type.Base<Component>();
    type.Field("preloadOffers", &OfferwallManager::preloadOffers);
    type.Field("refreshInterval", &OfferwallManager::refreshInterval);
    type.Field("usePredefinedThresholds", &OfferwallManager::usePredefinedThresholds);
    type.Field("shortThreshold", &OfferwallManager::shortThreshold);
    type.Field("longThreshold", &OfferwallManager::longThreshold);
}

void OfferwallManager::OnCreated() {
    // A second manager removes itself before it subscribes to anything, and the first one stays in
    // charge.
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
    InstanceCreated.Raise();
    // Without preloadOffers a login loads nothing, and Initialize has to be called from elsewhere.
    if (preloadOffers) GlobalData::OnUserLoggedIn.Subscribe(this, &OfferwallManager::OnUserLoggedIn);
}

void OfferwallManager::OnDestroyed() {
    // A duplicate destroyed by OnCreated ends here too and must not clear the instance that is in
    // use.
    if (instance != this) return;
    Deinitialize();
    instance = nullptr;
}

void OfferwallManager::OnQuit() {
    OfferwallAPI::OnQuit();
}

void OfferwallManager::OnUserLoggedIn(const std::optional<User>&) {
    Initialize();
}

void OfferwallManager::Initialize() {
    if (isInitialized) return;
    if (cachedOffers.empty()) InitializeOffers(false);
    // Set as soon as the load is requested, not when offers arrive. From here on OnFocus may
    // reload them.
    isInitialized = true;
}

void OfferwallManager::Deinitialize() {
    cachedOffers.clear();
    isInitialized = false;
}

void OfferwallManager::OnFocus(bool focused) {
    if (!isInitialized) return;
    if (!focused) {
        hasLostFocus = true;
    } else if (hasLostFocus) {
        hasLostFocus = false;
        InitializeOffers(true);
    }
}

void OfferwallManager::InitializeOffers(bool force) {
    // One load at a time: a call during a running load is dropped, even a forced one, and its
    // caller learns the outcome from OnOffersInitialized.
    if (willInitializeOffers) return;
    // The list is tested besides the flag because Deinitialize empties it but leaves
    // offersInitialized set.
    if (!force && offersInitialized && !cachedOffers.empty()) return OnOffersInitialized.Raise();
    // Set before GetOffers, which may call back at once from the cache. It is cleared in the
    // innermost callback, so both methods have to call back on failure as well; otherwise no later
    // load could start.
    willInitializeOffers = true;
    // The completions are asked for second because ApplyCompletions gives states to the offers in
    // the list. Each callback tests self again, as the manager may be gone by then. If the list is
    // still empty at the end, no event is raised but a later call can try again.
    GetOffers(force, [self = Ref<OfferwallManager>(this)](const std::vector<OfferData>&) {
        if (!self) return;
        self->CheckCompletedOffers([self](const std::optional<std::vector<std::string>>&) {
            if (!self) return;
            if (!self->cachedOffers.empty()) {
                self->offersInitialized = true;
                self->OnOffersInitialized.Raise();
            }
            self->willInitializeOffers = false;
        });
    });
}

void OfferwallManager::GetOffers(bool force, OffersCallback callback) {
    if (!force && Clock::RealTime() < nextFetchTime && !cachedOffers.empty()) {
        if (callback) callback(cachedOffers);
        return;
    }
    // The callback runs after a failure too, and then receives the list from before. On success
    // the interval is shortened before nextFetchTime is worked out from it, and the thresholds are
    // updated before AvailableOffersUpdated, so that listeners sorting offers by GetConversionTime
    // use the new bounds.
    ApiRequestQueue::Enqueue(this, [this, callback] -> Task<> {
        std::optional<OfferwallData> data = co_await OfferwallAPI::GetOffersAsync();
        if (data && data->offers) {
            cachedOffers = std::move(*data->offers);
            ShortenIntervalToEndDates();
            if (data->offerwall) {
                DefinedStrings::CurrencyNameSingular = data->offerwall->currency_name_singular;
                DefinedStrings::CurrencyNamePlural = data->offerwall->currency_name_plural;
            }
            nextFetchTime = Clock::RealTime() + refreshInterval;
            UpdateThresholds();
            AvailableOffersUpdated.Raise();
        }
        if (callback) callback(cachedOffers);
    });
}

void OfferwallManager::ShortenIntervalToEndDates() {
    const DateTime now = DateTime::UtcNow();
    for (const OfferData& offer : cachedOffers) {
        const std::optional<DateTime> end = DateTime::TryParse(offer.end_date, DateKind::Utc);
        // An offer whose end date cannot be read has no influence on the interval.
        if (!end) continue;
        // Saturates: a date centuries away cannot wrap round to a short interval.
        const double seconds = std::clamp((*end - now).TotalSeconds(), double(std::numeric_limits<int>::min()),
                                          double(std::numeric_limits<int>::max()));
        // With an interval of 300 seconds, an offer ending in 119.8 seconds brings it down to 119.
        // The clamp keeps the cast defined for dates far in the past, as converting a double
        // outside the range of int is undefined behaviour.
        if (seconds < refreshInterval) refreshInterval = static_cast<int>(std::trunc(seconds));
    }
}

void OfferwallManager::UpdateThresholds() {
    // Preset bounds count only when both are positive; otherwise they are worked out from the
    // list.
    if (usePredefinedThresholds && shortThreshold > 0 && longThreshold > 0) return;
    // An empty list says nothing about how long offers take.
    if (cachedOffers.empty()) return;
    // Splits the range from the shortest to the longest time into three equal parts: times from 10
    // to 70 give bounds of 30 and 50. If all times are equal, both bounds equal that time and
    // every offer is Short.
    const auto [least, most] = std::ranges::minmax(cachedOffers, {}, &OfferData::conversion_time);
    const float smallest = least.conversion_time;
    const float span = most.conversion_time - smallest;
    shortThreshold = smallest + span / 3;
    longThreshold = smallest + 2 * span / 3;
}

ConversionTime OfferwallManager::GetConversionTime(float conversionTime) const {
    // Both bounds are inclusive: with 30 and 50, a time of 30 is Short, 50 is Medium and 51 is
    // Long.
    if (conversionTime <= shortThreshold) return ConversionTime::Short;
    if (conversionTime <= longThreshold) return ConversionTime::Medium;
    return ConversionTime::Long;
}

// Lists every offer with a known state, New ones included, so a receiver has to ask GetOfferState
// which of them are completed.
std::vector<std::string> OfferwallManager::StateKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, state] : offerStateCache) keys.push_back(key);
    return keys;
}

void OfferwallManager::CheckCompletedOffers(CompletedCallback callback) {
    // A failed request and an empty state cache both reach the callback as nullopt.
    ApiRequestQueue::Enqueue(this, [this, callback] -> Task<> {
        const std::optional<OfferwallReadyResponse> response = co_await OfferwallAPI::CheckCompletedOffersAsync();
        if (!response || !response->data) {
            if (callback) callback(std::nullopt);
            co_return;
        }
        std::vector<std::string> keys = ApplyCompletions(*response->data);
        if (keys.empty()) {
            if (callback) callback(std::nullopt);
            co_return;
        }
        if (callback) callback(std::move(keys));
    });
}

std::vector<std::string> OfferwallManager::ApplyCompletions(const std::vector<ResponseData>& completions) {
    // Goes by the cached list: with offers 7, 8 and 9 and completions for "8" unclaimed and "9"
    // claimed, the states become New, Completed and Claimed. Completions for other offers are
    // skipped, and states of offers that left the list stay as they were. A Claimed set locally is
    // overwritten, so an outdated answer would undo it.
    for (const OfferData& offer : cachedOffers) {
        const std::string key = Key(offer.id);
        const auto found = std::ranges::find(completions, key, &ResponseData::offerId);
        if (found == completions.end()) {
            offerStateCache[key] = OfferState::New;
        } else {
            offerStateCache[key] = found->claimed ? OfferState::Claimed : OfferState::Completed;
        }
    }
    std::vector<std::string> keys = StateKeys();
    if (!keys.empty()) OffersCompleted.Raise(keys);
    return keys;
}

Task<bool> OfferwallManager::WasClaimed(int offerId) {
    const std::optional<OfferwallReadyResponse> response = co_await OfferwallAPI::CheckCompletedOffersAsync();
    if (!response || !response->data) co_return false;
    ApplyCompletions(*response->data);
    // Looks in the answer itself, not in the state cache, so that an offer no longer in the list
    // is found too.
    const auto found = std::ranges::find(*response->data, Key(offerId), &ResponseData::offerId);
    co_return found != response->data->end() && found->claimed;
}

// The pointer leads into cachedOffers and dangles once GetOffers replaces the list or Deinitialize
// clears it, so it must not be kept across a co_await.
const OfferData* OfferwallManager::FindOffer(int offerId) const {
    const auto found = std::ranges::find(cachedOffers, offerId, &OfferData::id);
    return found != cachedOffers.end() ? &*found : nullptr;
}

OfferState OfferwallManager::GetOfferState(int offerId) const {
    if (const auto found = offerStateCache.find(Key(offerId)); found != offerStateCache.end()) return found->second;
    // A listed offer has no state until completions have been applied, and counts as New until
    // then.
    if (FindOffer(offerId)) return OfferState::New;
    EngineLog::Error(Format("Offer with id {0} was not found", offerId));
    return OfferState::None;
}

void OfferwallManager::ClaimOffer(int offerId, ClaimCallback callback) {
    const std::string key = Key(offerId);
    const auto state = offerStateCache.find(key);
    // Only an offer without any state is refused here. One that is New passes, and the server
    // decides about it.
    if (state == offerStateCache.end()) {
        EngineLog::Info(Format("[Offerwall.ClaimOfferAsync] Offer with id {0} is not available for claim", offerId));
        if (callback) callback(false, 0);
        return;
    }
    if (state->second == OfferState::Claimed || std::ranges::find(claimsUnderWay, offerId) != claimsUnderWay.end()) {
        EngineLog::Info(Format("[Offerwall.ClaimOfferAsync] Offer with id {0} is already claimed", offerId));
        if (callback) callback(false, 0);
        return;
    }
    // Entered before the task is queued, so that a second click is refused even while the first
    // claim waits its turn.
    claimsUnderWay.push_back(offerId);
    // The stale completions are dropped before WasClaimed, which would otherwise read the answer
    // from before the claim. The offer leaves claimsUnderWay before the callback, so a failed
    // claim can be tried again from there. On success nextFetchTime drops to the lowest float,
    // which makes the next GetOffers fetch. The reward is rounded down, 12.9 to 12, and is 0 for
    // an offer no longer listed; the callback runs before OfferClaimed.
    ApiRequestQueue::Enqueue(this, [this, offerId, key, callback] -> Task<> {
        bool claimed = co_await OfferwallAPI::ClaimOfferAsync(offerId);
        // Whatever came of it, the completions cached from before the claim are out of date.
        RequestHandler::RemoveFromCache(OfferwallAPI::ReadyUrl());
        // A claim whose answer was lost may have been paid all the same; the server's completions tell.
        if (!claimed) claimed = co_await WasClaimed(offerId);
        std::erase(claimsUnderWay, offerId);
        if (!claimed) {
            EngineLog::Error("[Offerwall.ClaimOfferAsync] Error fetching data");
            if (callback) callback(false, 0);
            co_return;
        }
        nextFetchTime = std::numeric_limits<float>::lowest();
        offerStateCache[key] = OfferState::Claimed;
        // An offer that left the list meanwhile was still paid; its amount is not known here.
        const OfferData* offer = FindOffer(offerId);
        if (offer) lastClaimedOffer = *offer;
        const int reward = offer ? static_cast<int>(std::floor(offer->payout)) : 0;
        if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
        if (callback) callback(true, reward);
        OfferClaimed.Raise(key, reward);
    });
}

bool OfferwallManager::IsDiscountOffer(int offerId, float& previousReward) const {
    // Stays -1 only for an unknown offer. A known one gives its base payout even when the result
    // is false.
    previousReward = -1;
    const OfferData* offer = FindOffer(offerId);
    if (!offer) return false;
    previousReward = offer->payout_base;
    // A difference in either direction counts: a payout of 150 on a base of 100 gives true, and so
    // does 80.
    return !ApproximatelyEqual(offer->payout, offer->payout_base);
}

void OfferwallManager::DebugCompleteOffer(int offerId) {
    // Marks the offer Completed locally once the server agrees, without asking for the completions
    // again.
    ApiRequestQueue::Enqueue(this, [this, offerId] -> Task<> {
        const auto response = co_await OfferwallAPI::DebugCompleteOfferAsync(offerId);
        if (!response || !response->data || !response->data->success) co_return;
        offerStateCache[Key(offerId)] = OfferState::Completed;
        OffersCompleted.Raise(StateKeys());
    });
}

}  // namespace sw::TindraWeb3SDK::Offerwall

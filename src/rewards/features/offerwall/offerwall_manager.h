#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/features/offerwall/offerwall_records.h"

namespace sw::TindraWeb3SDK::Offerwall {

/// Started is never assigned by the client.
enum class OfferState : std::int32_t { None = 0, New = 1, Started = 2, Completed = 3, Claimed = 4 };
SW_DESCRIBE_ENUM(OfferState, None, New, Started, Completed, Claimed)

/// The names also make the colour keys "conversion_Short" and so on.
enum class ConversionTime : std::int32_t { Short = 0, Medium = 1, Long = 2 };
SW_DESCRIBE_ENUM(ConversionTime, Short, Medium, Long)

/// The offerwall's names of its currency, as the server last gave them.
namespace DefinedStrings {
inline std::string CurrencyNameSingular = "SAT";
inline std::string CurrencyNamePlural = "SATs";
}  // namespace DefinedStrings

/// The offers, their states and difficulty classes, and their claims. It starts at the first sign-in and fetches
/// again whenever the app comes back into focus. Every call to the server goes through the request queue.
class OfferwallManager final : public Component {
public:
    using OffersCallback = std::function<void(std::vector<OfferData>)>;
    using CompletedCallback = std::function<void(std::optional<std::vector<std::string>>)>;
    using ClaimCallback = std::function<void(bool success, int sats)>;

    static void Describe(TypeBuilder<OfferwallManager>& type);
    static Ref<OfferwallManager> Instance() { return instance; }

    static inline Event<> InstanceCreated;
    Event<> AvailableOffersUpdated;
    Event<> OnOffersInitialized;
    /// Every offer id that has a state.
    Event<const std::vector<std::string>&> OffersCompleted;
    Event<const std::string&, int> OfferClaimed;

    void Initialize();
    void Deinitialize();
    void GetOffers(bool force, OffersCallback callback = {});
    void InitializeOffers(bool force);
    void CheckCompletedOffers(CompletedCallback callback = {});
    OfferState GetOfferState(int offerId) const;
    ConversionTime GetConversionTime(float conversionTime) const;
    /// At most one claim of an offer is under way at a time.
    void ClaimOffer(int offerId, ClaimCallback callback = {});
    bool IsMultiOffer(int) const { return false; }
    bool IsDiscountOffer(int offerId, float& previousReward) const;
    const std::optional<OfferData>& GetLastClaimedOffer() const { return lastClaimedOffer; }
    void DebugCompleteOffer(int offerId);

    bool IsInitialized() const { return isInitialized; }
    bool OffersInitialized() const { return offersInitialized; }
    const std::vector<OfferData>& CachedOffers() const { return cachedOffers; }
    const OfferData* FindOffer(int offerId) const;
    float ShortThreshold() const { return shortThreshold; }
    float LongThreshold() const { return longThreshold; }
    int RefreshInterval() const { return refreshInterval; }

    bool preloadOffers = true;
    int refreshInterval = 600;
    bool usePredefinedThresholds = true;
    float shortThreshold = 21599;
    float longThreshold = 259199;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnQuit() override;
    void OnFocus(bool focused) override;

private:
    void OnUserLoggedIn(const std::optional<User>& user);
    void ShortenIntervalToEndDates();
    void UpdateThresholds();
    std::vector<std::string> StateKeys() const;
    /// Sets the state of every cached offer from the server's completions and announces them. Gives every id that has
    /// a state.
    std::vector<std::string> ApplyCompletions(const std::vector<ResponseData>& completions);
    /// Reads the completions afresh: whether the server holds that offer as claimed.
    Task<bool> WasClaimed(int offerId);

    static inline Ref<OfferwallManager> instance;
    std::vector<OfferData> cachedOffers;
    std::map<std::string, OfferState> offerStateCache;
    double nextFetchTime = 0;
    std::optional<OfferData> lastClaimedOffer;
    std::vector<int> claimsUnderWay;
    bool isInitialized = false;
    bool offersInitialized = false;
    bool willInitializeOffers = false;
    bool hasLostFocus = false;
};

}  // namespace sw::TindraWeb3SDK::Offerwall

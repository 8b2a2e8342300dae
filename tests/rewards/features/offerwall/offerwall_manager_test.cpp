#include "rewards/features/offerwall/offerwall_manager.h"

#include <gmock/gmock.h>

#include "engine/system/device.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "sandbox/core/journal.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;
using testing::HasSubstr;

struct Claimed {
    int calls = 0;
    bool success = false;
    int sats = -1;
};

OfferwallManager::ClaimCallback Into(Claimed& claimed) {
    return [&claimed](bool success, int sats) {
        ++claimed.calls;
        claimed.success = success;
        claimed.sats = sats;
    };
}

OfferwallManager& StartOffers() {
    StartEarning();
    Seconds(1);
    OfferwallManager& manager = *OfferwallManager::Instance();
    EXPECT_TRUE(manager.OffersInitialized());
    return manager;
}

void CheckStates(OfferwallManager& manager) {
    manager.CheckCompletedOffers();
    Seconds(1);
}

TEST(OfferwallManager, StartsAtTheSignInWithEveryOfferNewAndTheDeviceInTheQuery) {
    Device::Facts().model = "Google Pixel 7";
    OfferwallManager& manager = StartOffers();
    ASSERT_EQ(manager.CachedOffers().size(), 4U);
    for (const OfferData& offer : manager.CachedOffers()) EXPECT_EQ(manager.GetOfferState(offer.id), OfferState::New);
    const auto requests = TheJournal().Requests("/api/offerwall/data");
    ASSERT_FALSE(requests.empty());
    EXPECT_THAT(requests.back().path, HasSubstr("&platform=android&country="));
    EXPECT_THAT(requests.back().path, HasSubstr("&os_version="));
    // The maker and model come from the phone, escaped.
    EXPECT_THAT(requests.back().path, HasSubstr("&device_make=Google&device_model=Google%20Pixel%207"));
    EXPECT_EQ(manager.GetOfferState(999), OfferState::None);
    TakeErrors("Offer with id 999 was not found");
}

TEST(OfferwallManager, ACompletedOfferPaysItsFlooredRewardOnceAndADoubleTapSendsOneClaim) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 102");
    CheckStates(manager);
    EXPECT_EQ(manager.GetOfferState(102), OfferState::Completed);

    Claimed first, second;
    manager.ClaimOffer(102, Into(first));
    manager.ClaimOffer(102, Into(second));
    Seconds(1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.sats, 12);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.success);
    EXPECT_EQ(manager.GetOfferState(102), OfferState::Claimed);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 12);
}

TEST(OfferwallManager, AnOfferNotCompletedIsRefusedAndNotTriedAgain) {
    OfferwallManager& manager = StartOffers();
    Claimed claimed;
    manager.ClaimOffer(101, Into(claimed));
    Seconds(1);
    TakeErrors("[Offerwall.ClaimOfferAsync] Error fetching data");
    EXPECT_EQ(claimed.calls, 1);
    EXPECT_FALSE(claimed.success);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(manager.GetOfferState(101), OfferState::New);
}

TEST(OfferwallManager, AClaimThatTimesOutIsSentAgainAndPaidOnce) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 101");
    CheckStates(manager);
    SetSwitch("fail delay 6 path /api/offerwall/claim nth 1");
    Claimed claimed;
    manager.ClaimOffer(101, Into(claimed));
    Seconds(10);
    TakeErrors("[Offerwall.ClaimOfferAsync] Request timed out.");
    EXPECT_TRUE(claimed.success);
    EXPECT_EQ(claimed.sats, 25);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 2U);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 25);
}

TEST(OfferwallManager, AClaimWhoseAnswerIsLostIsFoundClaimedInTheCompletionsAndPaidOnce) {
    OfferwallManager& manager = StartOffers();
    const double satsBefore = SatsOfPlayer();
    SetSwitch("offer_complete 103");
    CheckStates(manager);
    SetSwitch("fail drop-after path /api/offerwall/claim nth 1");
    Claimed claimed;
    manager.ClaimOffer(103, Into(claimed));
    Seconds(1);
    TakeErrors("[Offerwall.ClaimOfferAsync] Error fetching data");
    EXPECT_TRUE(claimed.success);
    EXPECT_EQ(claimed.sats, 40);
    EXPECT_EQ(manager.GetOfferState(103), OfferState::Claimed);
    Claimed again;
    manager.ClaimOffer(103, Into(again));
    EXPECT_FALSE(again.success);
    EXPECT_EQ(TheJournal().Requests("/api/offerwall/claim").size(), 1U);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 40);
}

TEST(OfferwallManager, DifficultyClassesAndDeviceFacts) {
    OfferwallManager& manager = StartOffers();
    EXPECT_EQ(manager.GetConversionTime(21599), ConversionTime::Short);
    EXPECT_EQ(manager.GetConversionTime(21600), ConversionTime::Medium);
    EXPECT_EQ(manager.GetConversionTime(259199), ConversionTime::Medium);
    EXPECT_EQ(manager.GetConversionTime(259200), ConversionTime::Long);
    float previous = 0;
    EXPECT_TRUE(manager.IsDiscountOffer(102, previous));
    EXPECT_EQ(previous, 20);
    EXPECT_FALSE(manager.IsDiscountOffer(101, previous));
    EXPECT_EQ(DeviceInfoHelper::VersionIn("Android OS 13.1.2 / API-33"), "13.1.2");
    EXPECT_EQ(DeviceInfoHelper::VersionIn("No digits"), "13.0");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall

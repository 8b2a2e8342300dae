// Each request of an offer's way from the list to its claim fails in turn, in each way a network fails: the offer
// pays once, the windows close, and a second try claims it.
#include <gmock/gmock.h>

#include "base/format.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "sandbox/sandbox.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;

struct Series {
    const char* name;
    /// The requests that are failed in turn: those whose path contains this.
    const char* path;
};

const Series series[] = {
    {"List", "/api/offerwall/data"}, {"States", "/api/offerwall/ready"}, {"Claim", "/api/offerwall/claim"}};
const char* const faults[] = {"status 500", "hang", "drop-after", "garbage"};

struct Offer {
    int id;
    const char* name;
    /// Whole sats, as the server pays them.
    double sats;
};

/// One offer for each run, since an offer pays only once.
const Offer offers[] = {{101, "Reach level 5 in Gem Miner", 25},
                        {102, "Sign up for Piggy Saver", 12},
                        {103, "Collect 1000 coins", 40},
                        {104, "Win the golden crown", 150}};

/// Opens the offer's page, where the player does what it asks, and comes back to the game, as a player does.
void DoTheOffer(const Offer& offer) {
    Tap(offer.name);
    Seconds(0.5);
    Tap("OpenOffer");
    SetSwitch(Format("offer_complete {0}", offer.id));
    Tap("BrowserClose");
    Tap("Close");
}

/// Taps the offer to claim it, and closes what the claim leaves open.
void TapToClaim(const Offer& offer, double settleSeconds) {
    if (IsShown(offer.name)) Tap(offer.name);
    Seconds(settleSeconds);
    if (IsShown("DialogWindow")) {
        EXPECT_EQ(ShownText("DialogTitle"), "Error");
        Tap("FirstButton");
        Seconds(0.5);
    }
    if (IsShown("OfferDetailWindow")) Tap("Close");
}

class EachOfferRequestFails : public testing::TestWithParam<std::tuple<Series, const char*>> {};

std::string CaseName(const testing::TestParamInfo<EachOfferRequestFails::ParamType>& info) {
    return FaultCaseName(std::get<0>(info.param).name, std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Offers, EachOfferRequestFails,
                         testing::Combine(testing::ValuesIn(series), testing::ValuesIn(faults)), CaseName);

TEST_P(EachOfferRequestFails, InTurnAndTheOfferPaysOnce) {
    const auto& [part, fault] = GetParam();
    StartEarning();
    OpenOfferwall();
    // A claim that hangs is given up after three tries of 5 s; any other request that hangs, after the time-out of
    // its client.
    const double settleSeconds = std::string_view(fault) == "hang" ? 40 : 6;

    int failed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(testing::Message() << "request " << nth);
        ASSERT_LE(nth, static_cast<int>(std::size(offers))) << "The offer makes more requests than expected.";
        const Offer& offer = offers[nth - 1];
        const double before = SatsOfPlayer();
        SetSwitch(Format("fail {0} path {1} nth {2}", fault, part.path, nth));
        DoTheOffer(offer);
        Seconds(settleSeconds);
        TapToClaim(offer, settleSeconds);
        const bool failedOne = !StartSandbox().faults.Pending();
        failed += failedOne;
        SetSwitch("fail off");
        EXPECT_FALSE(IsShown("ProcessingWindow"));
        EXPECT_FALSE(IsShown("DialogWindow"));

        if (failedOne) {
            // The second try, as the player makes it: back from the game once more, then a tap.
            PlayerLeavesAndComesBack();
            Seconds(4);
            TapToClaim(offer, 6);
        }
        EXPECT_EQ(SatsOfPlayer() - before, offer.sats) << "The offer is paid once, on the first or the second try.";
        EXPECT_EQ(TileOf(offer.id).State(), OfferState::Claimed);
        EXPECT_FALSE(IsShown("ProcessingWindow"));
        EXPECT_FALSE(IsShown("DialogWindow"));
        EXPECT_FALSE(IsShown("OfferDetailWindow"));
        if (!failedOne) break;
    }
    EXPECT_GT(failed, 0);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall

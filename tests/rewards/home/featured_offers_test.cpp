// The home's strip of featured offers, with its way into the offerwall and the debug completion.
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/json.h"
#include "engine/engine.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "sandbox/sandbox.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

// Loads the overview, which holds the strip, together with the offerwall that it leads to. The
// manager goes in as an object of its own, and the debug test asks that manager for an offer's
// state.
void SignInWithOffers() {
    SignInHomeGuest(R"(<Include file="rewards/home/overview"/><Include file="rewards/offerwall"/>)",
                    R"(<Object name="OfferwallManager"><OfferwallManager/></Object>)");
}

TEST(FeaturedOffers, TheHomeShowsThemOpensTheOfferwallAndClaimsACompletedOne) {
    SignInWithOffers();
    OpenHome();
    ScrollTo("SeeAllOffers");
    EXPECT_TRUE(IsShown("Reach level 5 in Gem Miner"));
    EXPECT_TRUE(IsShown("Sign up for Piggy Saver"));
    EXPECT_FALSE(IsShown("Collect 1000 coins")) << "Only the featured ones are on the home.";
    EXPECT_FALSE(IsShown("CompleteAnOffer")) << "The debug completion is only for debug mode.";
    Screenshot(ShotPath("home_featured_offers"));

    // Read before the offer is completed, so that the check below counts only the 12 sats of this
    // claim, whatever the guest already holds.
    const double satsBefore = SatsOnServer();
    SetSwitch("offer_complete 102");
    // Back from the advertiser's app.
    Engine::SetFocused(false);
    // Runs between the two changes of focus, so that the loss is seen before the return.
    Frames();
    Engine::SetFocused(true);
    Seconds(4);
    Tap("Sign up for Piggy Saver");
    Seconds(1);
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    EXPECT_EQ(SatsOnServer(), satsBefore + 12);

    Tap("SeeAllOffers");
    Seconds(1);
    EXPECT_TRUE(IsShown("OffersIntro"));
    EXPECT_TRUE(IsShown("Win the golden crown"));
}

TEST(FeaturedOffers, InDebugModeAButtonCompletesAnOfferOnTheServer) {
    StartHome();
    // Set before the home is loaded and opened, so that the strip finds debug mode on when it is
    // first shown.
    TindraWeb3Settings::Instance()->debugMode = true;
    SignInWithOffers();
    OpenHome();
    ScrollTo("CompleteAnOffer");
    Screenshot(ShotPath("home_featured_offers_debug"));
    Tap("CompleteAnOffer");
    Seconds(1);
    // The button does not say which offer it completes, so the id is read from the server's table
    // and the manager is asked about that one.
    const Json completed = TheServers().db.Rows("SELECT offer FROM offer_completions");
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_EQ(Offerwall::OfferwallManager::Instance()->GetOfferState(completed[0]["offer"].get<int>()),
              Offerwall::OfferState::Completed)
        << "The offer is ready to claim at once.";
}

class AFailedFeaturedList : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Faults, AFailedFeaturedList, testing::Values("status 500", "hang", "drop-after", "garbage"),
                         [](const auto& info) {
                             // A test's name may not hold spaces or dashes, so "status 500"
                             // becomes "status500" and "drop-after" becomes "dropafter".
                             std::string name = info.param;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST_P(AFailedFeaturedList, HidesTheStripUntilTheHomeIsShownAgain) {
    SignInWithOffers();
    SetSwitch(Format("fail {0} path /api/offerwall/featured nth 1", GetParam()));
    OpenHome();
    // Long enough for the slowest fault, the request that hangs, to be given up.
    Seconds(35);
    EXPECT_FALSE(StartSandbox().faults.Pending());
    SetSwitch("fail off");
    EXPECT_FALSE(IsShown("SeeAllOffers"));
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    TakeErrors("");

    // Hidden first, so that opening the home is a new show, which fetches the list again now that
    // the fault is off.
    WindowManager::Instance()->HideAllWindows();
    OpenHome();
    ScrollTo("SeeAllOffers");
    EXPECT_TRUE(IsShown("Reach level 5 in Gem Miner"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

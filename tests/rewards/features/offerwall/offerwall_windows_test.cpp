/*
 * Plays the offerwall as a player would, against a sandbox server whose switches decide which
 * offers exist, which are completed and which requests fail. Each window test starts the game,
 * opens the wall, taps, lets time pass and then reads tiles, texts and the journal of calls. Time
 * moves only through helpers such as Seconds, so a check right after a tap sees the state before
 * any answer. A test that changes the list while the window is open empties the request cache and
 * then calls GetOffers(true). The last two tests need no server: one checks a plain function, the
 * other loads its own small canvas.
 */
#include "rewards/features/offerwall/offerwall_windows.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/engine.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/image.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/register_types.h"
#include "sandbox/core/journal.h"
#include "support/engine/hostile_pictures.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(OfferwallWindows, AnOfferOpensItsPageAndOnceCompletedIsClaimedFromItsTile) {
    StartEarning();
    // The final check compares against this balance, so it holds whatever the sandbox player
    // starts with.
    const double satsBefore = SatsOfPlayer();
    OpenOfferwall();
    ASSERT_EQ(Find<OfferwallWindow>("OfferwallWindow").Pool().size(), 4U);
    Screenshot(ShotPath("offerwall"));

    // GetOffer depends on the state of the tile: here the offer is still open and its details
    // appear, while the same call on a completed offer claims it.
    TileOf(101).GetOffer();
    Seconds(0.5);
    EXPECT_EQ(ShownText("DetailTitle"), "Reach level 5 in Gem Miner");
    EXPECT_EQ(ShownText("OpenOffer"), "Earn up to 25 SATS");
    Screenshot(ShotPath("offer_detail"));
    Tap("OpenOffer");
    EXPECT_THAT(TheJournal().CallLines("browser", "open"), ElementsAre(HasSubstr("/offers/101")));
    Tap("BrowserClose");
    Find<OfferDetailWindow>("OfferDetailWindow").HideInstant();

    // The switch completes the offer on the server only. The tile is expected to know it once the
    // player has been away and back and the list has had time to arrive.
    SetSwitch("offer_complete 101");
    PlayerLeavesAndComesBack();
    Seconds(4);
    EXPECT_EQ(TileOf(101).State(), OfferState::Completed);
    EXPECT_EQ(TileOf(101).offerBackground->color, TileOf(101).completedColour);
    EXPECT_EQ(TileOf(101).rewardBackground->color, TileOf(101).completedColour);
    // Offer 102 was not completed and serves as the control: a refresh that painted all tiles
    // alike would fail here.
    EXPECT_EQ(TileOf(102).offerBackground->color, Color(1, 1, 1, 1));
    EXPECT_EQ(TileOf(102).rewardBackground->color, TileOf(102).unclaimableColour);
    // The second call comes before any time passes, so the first claim is still under way. It must
    // not claim again: 25 particles and 25 sats are expected below, where a double claim would
    // give 50.
    TileOf(101).GetOffer();
    TileOf(101).GetOffer();
    Seconds(0.5);
    // The sats fly from the tile to the page's balance header.
    EXPECT_EQ(Find<ParticleEmitter>("OffersWonSats").ParticleCount(), 25);
    Seconds(0.5);
    EXPECT_EQ(TileOf(101).State(), OfferState::Claimed);
    EXPECT_EQ(TileOf(101).offerReward->GetText(), "Claimed");
    EXPECT_EQ(TileOf(101).offerBackground->color, TileOf(101).claimedColour);
    EXPECT_FALSE(TileOf(101).conversionTimeImage->Object().IsActiveSelf()) << "the badge goes with the claim";
    EXPECT_TRUE(TileOf(102).conversionTimeImage->Object().IsActiveSelf());
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    Screenshot(ShotPath("offer_claimed"));
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 25);
}

TEST(OfferwallWindows, ATileShowsItsRewardDifficultyDiscountAndIcon) {
    const struct {
        int id;
        const char* reward;
        const char* difficulty;
        /// Empty when the offer is not discounted.
        const char* wasReward;
    } cases[] = {
        {101, "25", "<color=#399B0F>Easy</color>", ""},
        {102, "12.9", "<color=#399B0F>Easy</color>", "20"},
        {103, "40", "<color=#E9962F>Medium</color>", ""},
        {104, "150", "<color=#FF6A00>Long</color>", ""},
    };
    StartEarning();
    OpenOfferwall();
    // The icons are loaded after the list, so the pixel checks further down need this wait as well
    // as the texts.
    Seconds(1);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.id);
        OfferwallOffer& tile = TileOf(each.id);
        EXPECT_EQ(tile.offerReward->GetText(), each.reward);
        EXPECT_EQ(tile.conversionTimeText->GetText(), each.difficulty);
        // An empty wasReward starts with the terminating zero, so the marker is expected for 102
        // alone, whose reward went from 20 to 12.9. The text must be empty on the other tiles even
        // though it is hidden there.
        EXPECT_EQ(tile.discountRewardObject->IsActiveSelf(), *each.wasReward != '\0');
        EXPECT_EQ(tile.discountReward->GetText(), each.wasReward);
        EXPECT_FALSE(tile.upToObject->IsActiveSelf());
    }
    // Every offer of the sandbox shows its own picture, none the white stand-in of a lossy WebP.
    for (const auto& each : cases) {
        const auto& texture = TileOf(each.id).icon->texture;
        ASSERT_TRUE(texture) << each.id;
        const Color middle = texture->Pixel(texture->Width() / 2, texture->Height() / 2);
        EXPECT_NE(middle, Color(1, 1, 1, 1)) << each.id;
    }

    // A discount without its earlier reward shows the marker alone. A lossy WebP icon is read by its header only: a
    // white picture of its size.
    const std::string lossyIcon = ServeFile("lossy.webp", ClaimedWebP({256, 192}));
    // The prepared answer is used for the next list request only (nth 1), so it has to be set
    // before the refresh. Offer 1 pays 10 with a base of 15 and shows "15"; offer 2 has no
    // payout_base and shows no earlier reward.
    SetSwitch(R"(fail status 200 path /api/offerwall/data nth 1 body {"success":true,"data":{"offers":[)"
              R"({"id":1,"name":"Was 15","payout":10,"payout_base":15,"icon":")" +
              lossyIcon + R"("},{"id":2,"name":"Was 0","payout":10}]}})");
    // Without this the refresh could be met by the list of the first half of the test, and the
    // prepared answer would stay unused.
    RequestHandler::ClearCache();
    Find<OfferwallWindow>("OfferwallWindow").GetOffers(true);
    Seconds(1);
    for (const auto& [id, wasReward] : {std::pair(1, "15"), std::pair(2, "")}) {
        EXPECT_TRUE(TileOf(id).discountRewardObject->IsActiveSelf()) << id;
        EXPECT_EQ(TileOf(id).discountReward->GetText(), wasReward) << id;
    }
    const auto& standIn = TileOf(1).icon->texture;
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->Width(), 256);
    EXPECT_EQ(standIn->Height(), 192);
    EXPECT_EQ(standIn->Pixel(5, 5), Color(1, 1, 1, 1));
}

TEST(OfferwallWindows, AShorterListHidesTheTilesBeyondItAndAnEmptyOneSaysSo) {
    SetSwitch("offerwall_offers 8");
    StartEarning();
    OpenOfferwall();
    auto& window = Find<OfferwallWindow>("OfferwallWindow");
    const auto shown = [&] {
        int count = 0;
        // IsActiveSelf counts as 0 or 1, so the sum is the number of tiles switched on, not the
        // size of the pool.
        for (const Ref<OfferwallOffer>& tile : window.Pool()) count += tile->Object().IsActiveSelf();
        return count;
    };
    ASSERT_EQ(window.Pool().size(), 8U);
    EXPECT_EQ(shown(), 8);
    EXPECT_FALSE(IsShown("NoOffers"));

    // The list shrinks, empties and grows again. The step from 0 to 2 matters: hidden tiles have
    // to come back and the "NoOffers" notice has to go away.
    for (const int offers : {5, 0, 2}) {
        SCOPED_TRACE(offers);
        SetSwitch(Format("offerwall_offers {0}", offers));
        RequestHandler::ClearCache();
        window.GetOffers(true);
        Seconds(1);
        EXPECT_EQ(window.Pool().size(), 8U) << "tiles are kept for later";
        EXPECT_EQ(shown(), offers);
        // The visible tiles must be the first ones of the pool, without gaps; the count alone
        // would accept any five of the eight.
        for (int i = 0; i < offers; ++i) EXPECT_TRUE(window.Pool()[i]->Object().IsActiveSelf()) << i;
        EXPECT_EQ(IsShown("NoOffers"), offers == 0);
    }
}

TEST(OfferwallWindows, TheDetailsShowTheOfferAndItsLinkIsCounted) {
    StartEarning();
    OpenOfferwall();
    TileOf(102).GetOffer();
    Seconds(0.5);
    EXPECT_EQ(ShownText("DetailTitle"), "Sign up for Piggy Saver");
    EXPECT_EQ(Find<OfferDetailWindow>("OfferDetailWindow").Data().reward->GetText(), "12.9");
    EXPECT_EQ(ShownText("DetailShort"), "Create an account");
    EXPECT_THAT(ShownText("DetailLong"), HasSubstr("Open the offer"));
    EXPECT_EQ(ShownText("DetailDisclaimer"), "Sats arrive once the advertiser confirms the task.");
    EXPECT_EQ(ShownText("OpenOffer"), "Earn up to 12.9 SATS");
    Tap("OpenOffer");
    EXPECT_THAT(TheJournal().CallLines("browser", "open"), ElementsAre(HasSubstr("/offers/102")));
    Seconds(1);
    std::vector<std::string> events;
    // The journal holds platform events of other kinds too, so they are filtered by name. The size
    // is asserted before events[0] is read, which would be out of bounds on an empty list.
    for (const std::string& line : TheJournal().CallLines("platform", "event")) {
        if (line.contains("user_clicked_offer_link")) events.push_back(line);
    }
    ASSERT_EQ(events.size(), 1U);
    EXPECT_THAT(events[0], HasSubstr("offer_id=102"));
    EXPECT_THAT(events[0], HasSubstr("offer_name=Sign up for Piggy Saver"));
    EXPECT_THAT(events[0], HasSubstr("offer_payout=12.9"));
}

TEST(OfferwallWindows, IconsThatClaimHugeSizesShowThePlaceholderAndAScriptIsNeverOpened) {
    const std::string icon = ServeFile("huge.webp", ClaimedWebP({4096, 4096}));
    std::string offers;
    for (const char* id : {"1", "2", "3"}) {
        offers +=
            std::string(offers.empty() ? "" : ",") + R"({"id":)" + id + R"(,"name":"Offer","icon":")" + icon +
            R"js(","payout":5,"payout_base":5,"conversion_time":600,"landing_page":"javascript:alert('https://x')"})js";
    }
    // There is no nth here, so each request for the list gets this answer, and it is set before
    // the game starts so that no genuine list is loaded first.
    SetSwitch(R"(fail status 200 path /api/offerwall/data body {"success":true,"data":{"offers":[)" + offers +
              R"(],"offerwall":{"name":"Hostile"}}})");
    StartEarning();
    OpenOfferwall();
    Seconds(2);
    for (const int id : {1, 2, 3}) {
        ASSERT_TRUE(TileOf(id).icon->texture);
        EXPECT_LT(TileOf(id).icon->texture->Width(), 4096) << "the placeholder, not a picture of the claimed size";
    }
    // All three offers share one icon address, yet each tile has to meet the refusal, hence at
    // least three errors.
    EXPECT_GE(TakeErrors("Error decoding VP8: A picture of 4096x4096 is refused"), 3);
    Screenshot(ShotPath("offerwall_refused_icons"));

    TileOf(1).GetOffer();
    Seconds(0.5);
    Tap("OpenOffer");
    // An empty ElementsAre demands that the browser was not opened at all.
    EXPECT_THAT(TheJournal().CallLines("browser", "open"), ElementsAre());
    EXPECT_EQ(CountLogged(R"(Refused to open an address of scheme "javascript")"), 1);
}

TEST(OfferwallWindows, ARefusedClaimShowsAnErrorThatOkCloses) {
    StartEarning();
    SetSwitch("offer_complete 102");
    OpenOfferwall();
    PlayerLeavesAndComesBack();
    Seconds(4);
    // Set after the list has loaded and limited to the claim path, so the tile is already
    // completed and only the claim fails.
    SetSwitch("fail status 500 path /api/offerwall/claim");
    TileOf(102).GetOffer();
    Seconds(1);
    TakeErrors("[Offerwall.ClaimOfferAsync]");
    EXPECT_EQ(ShownText("DialogTitle"), "Error");
    EXPECT_EQ(ShownText("DialogMessage"), "Failed to claim offer, try again later");
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    Screenshot(ShotPath("offer_error"));
    Tap("FirstButton");
    Seconds(0.5);
    EXPECT_FALSE(IsShown("DialogWindow"));
    // The tile must fall back to Completed rather than stay claimed, so that the player can try
    // again.
    EXPECT_EQ(TileOf(102).State(), OfferState::Completed);
}

TEST(OfferwallWindows, ALandingPageWithoutASchemeGetsHttps) {
    EXPECT_EQ(OfferDetailWindow::LandingAddress("example.com/x"), "https://example.com/x");
    EXPECT_EQ(OfferDetailWindow::LandingAddress("http://example.com"), "http://example.com");
    EXPECT_EQ(OfferDetailWindow::LandingAddress("go?to=https://example.com"), "go?to=https://example.com");
}

TEST(MouseClickEffect, TheIndicatorFollowsThePointerAndFlashesRedAtAPress) {
    // The markup below names MouseClickEffect, so the types have to be registered before the
    // canvas is loaded.
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadCanvas(R"(<Ui name="Area" anchor="stretch">
                    <MouseClickEffect clickIndicator="@Dot" idleColor="#ffffff80"/>
                    <Ui name="Dot" size="20 20"><Image color="#ffffff80"/></Ui>
                  </Ui>)");
    TapAt({300, 400});
    EXPECT_NEAR(Find("Dot").Position().x, 300, 0.5);
    EXPECT_NEAR(Find("Dot").Position().y, 400, 0.5);
    // Read without letting more time pass, since the red is gone within 0.2 seconds. The idle
    // colour then returns with its alpha: hex 80 is 128, and 128 / 255 is about 0.5.
    EXPECT_EQ(Find<Image>("Dot").color, Color(1, 0, 0, 1));
    Seconds(0.2);
    EXPECT_EQ(Find<Image>("Dot").color, Color(1, 1, 1, 128.0f / 255));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall

/*
 * Plays chest drops through from the server's list to the player's balance. The tests on screen
 * set up chests in the sandbox, load the list, tap through the rewards window, and then compare
 * the balances in the ledger with those taken before. The others call the manager, the API or the
 * records directly, where callbacks and the journal of requests show more than the screen does.
 * The order of the set-up matters: StartEarning comes first, then the switch that makes a chest,
 * then the load that brings it to the client. Balances are read before the tap that opens a chest,
 * so that a second payment would show as a difference.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "engine/ui/ui_rect.h"
#include "rewards/features/chest_drops/chest_drop_api.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"
#include "rewards/features/chest_drops/chest_drop_records.h"
#include "rewards/features/chest_drops/rewards_window.h"
#include "sandbox/servers/accounts.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::ChestDrops {
namespace {

using namespace test;

// Reads the ledger of the sandbox server, not a number on screen, so a test sees what was really
// paid.
double OrvOfPlayer() {
    Sandbox::Servers& servers = TheServers();
    return servers.ledger.Balance(servers.accounts.Player(), Sandbox::Currency::Orv);
}

// The window keeps its cards in a pool, so the size of the pool does not tell how many are
// visible. Inactive cards and empty entries count as zero.
int CardsShown() {
    int shown = 0;
    for (const Ref<RewardItem>& card : Find<RewardsWindow>("ChestRewardsWindow").Pool()) {
        // The conditional covers the whole condition, and an empty entry is ruled out before it is
        // dereferenced.
        shown += card && card->Object().IsActiveInHierarchy() ? 1 : 0;
    }
    return shown;
}

/// Shown cards in the container, grown to their full size.
int CardsLinedUp() {
    int lined = 0;
    const SceneObject& container = Find("RewardCards");
    for (const Ref<RewardItem>& card : Find<RewardsWindow>("ChestRewardsWindow").Pool()) {
        const SceneObject& object = card->Object();
        // The parent is compared by address, so a card that has not yet moved into this very
        // container is left out. The scale must be exactly 1, hence a card that is still growing
        // does not count either. Each pool entry must hold a card here.
        lined += object.IsActiveInHierarchy() && object.Parent() == &container && object.LocalScale() == Vec3(1);
    }
    return lined;
}

// The four taps of the name are those on TapForNext: three for the cards and one that closes the
// window. The taps on the chest's button are not among them.
TEST(ChestDrops, FourTapsRevealThreeRewardsAndCloseTheWindowAndTheChestPaysOnce) {
    StartEarning();
    // Three rewards in two currencies: each reward gets a card of its own, while the two in sats
    // add up on the balance.
    SetSwitch("chest 60 5 sats 10 orv 3 sats");
    LoadChests();
    const double satsBefore = SatsOfPlayer();
    const double orvBefore = OrvOfPlayer();
    EXPECT_EQ(ShownText("OpenChestTemplate"), "Open the chest");
    Screenshot(ShotPath("chest_ready"));

    Tap("OpenChestTemplate");
    // A second tap right after the first, as from an impatient player. The balances at the end
    // would show it if it opened the chest again.
    Tap("OpenChestTemplate");
    Seconds(1.5);
    EXPECT_TRUE(IsShown("ChestRewardsWindow"));
    EXPECT_EQ(ShownText("OpenChestTemplate"), "Claimed!");
    EXPECT_FALSE(CanTap("OpenChestTemplate"));
    Screenshot(ShotPath("chest_first_card"));
    EXPECT_TRUE(IsShown("Tap to reveal your rewards"));
    // All three cards are active from the start; the taps below change where they are, not how
    // many are shown.
    EXPECT_EQ(CardsShown(), 3);
    for (int tap = 0; tap < 3; ++tap) {
        Tap("TapForNext");
        Seconds(1);
    }
    EXPECT_TRUE(IsShown("ChestRewardsWindow"));
    EXPECT_FALSE(IsShown("SkipRewards"));
    // The cards need this further second to reach full scale, without which CardsLinedUp would
    // miss those still growing.
    Seconds(1);
    EXPECT_EQ(CardsLinedUp(), 3);
    Screenshot(ShotPath("chest_lined_up"));
    // Lined up, the cards lie side by side apart from the chest, which is whole, and the hint says what a tap does now.
    const Rect chest = Find<UiRect>("ChestPicture").ScreenRect();
    EXPECT_GE(chest.min.y, 0);
    std::vector<Rect> cards;
    for (const Ref<RewardItem>& card : Find<RewardsWindow>("ChestRewardsWindow").Pool()) {
        cards.push_back(card->GetComponent<UiRect>()->ScreenRect());
        EXPECT_TRUE(cards.back().Intersection(chest).IsEmpty());
    }
    // Stops the test here if a card is missing, since the next lines index up to cards[2].
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0].Intersection(cards[1]).IsEmpty());
    EXPECT_TRUE(cards[1].Intersection(cards[2]).IsEmpty());
    EXPECT_FALSE(IsShown("Tap to reveal your rewards"));
    EXPECT_TRUE(IsShown("Tap to continue"));
    Tap("TapForNext");
    Seconds(0.5);
    EXPECT_FALSE(IsShown("ChestRewardsWindow"));
    // Uncovered now, the opened chest's button still says so and takes no tap.
    ASSERT_TRUE(IsShown("OpenChestTemplate"));
    EXPECT_EQ(ShownText("OpenChestTemplate"), "Claimed!");
    EXPECT_FALSE(CanTap("OpenChestTemplate"));
    // 5 + 3 = 8 sats. A chest paid twice would give 16, and one paid by its first reward alone 5.
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 8);
    EXPECT_EQ(OrvOfPlayer(), orvBefore + 10);
}

// Skipping takes the place of the taps on the single cards. The second half opens a smaller chest
// in the same window, where cards and the skip button must not keep the state of the first
// showing.
TEST(ChestDrops, SkipLinesUpTheCardsAndALaterChestShowsOnlyItsOwn) {
    StartEarning();
    SetSwitch("chest 60 5 sats 10 orv 3 sats");
    LoadChests();
    Tap("OpenChestTemplate");
    Seconds(1.5);
    ASSERT_TRUE(IsShown("SkipRewards"));
    Tap("SkipRewards");
    EXPECT_FALSE(IsShown("SkipRewards"));
    Seconds(1.6);
    EXPECT_EQ(CardsLinedUp(), 3);
    Tap("TapForNext");
    Seconds(0.5);
    EXPECT_FALSE(IsShown("ChestRewardsWindow"));

    // Two rewards after three: a card left active from the first chest would make CardsShown give
    // 3.
    SetSwitch("chest 60 2 sats 4 orv");
    LoadChests();
    Tap("OpenChestTemplate");
    Seconds(1.5);
    EXPECT_EQ(CardsShown(), 2);
    EXPECT_TRUE(IsShown("SkipRewards"));
    Tap("TapForNext");
    Seconds(1);
    // One of two cards has been tapped away, and still none is lined up: the line-up waits for the
    // tap on the last card, after which both appear in the container.
    EXPECT_EQ(CardsLinedUp(), 0);
    Tap("TapForNext");
    Seconds(1.1);
    EXPECT_EQ(CardsLinedUp(), 2);
    EXPECT_EQ(CardsShown(), 2);
}

TEST(ChestDrops, AWindowShownOverItselfSkipsOnceAndItsCardsStillGrowInTurn) {
    StartEarning();
    SetSwitch("chest 60 5 sats 10 orv 3 sats");
    LoadChests();
    Tap("OpenChestTemplate");
    Seconds(1.5);
    RewardsWindow& window = Find<RewardsWindow>("ChestRewardsWindow");
    // Called while the showing that the chest started is still open. If the skip button kept its
    // handler from that showing beside the new one, the single tap below would skip twice.
    window.ShowRewards({{"currency", "SATS", 2}, {"currency", "ORV", 4}, {"currency", "SATS", 6}}, nullptr);
    Seconds(0.2);
    ASSERT_TRUE(IsShown("SkipRewards"));
    Tap("SkipRewards");
    // One skip: the first card has grown in the container and the others follow it. A second would have ended
    // the line-up at once.
    Seconds(0.6);
    EXPECT_EQ(CardsLinedUp(), 1);
    Seconds(1.1);
    EXPECT_EQ(CardsLinedUp(), 3);
}

TEST(ChestDrops, AnOpeningWhoseAnswerIsLostShowsTheRewardsThatTheListTellsOfAndPaysOnce) {
    StartEarning();
    SetSwitch("chest 60 7 sats");
    LoadChests();
    const double satsBefore = SatsOfPlayer();
    // The server carries out the opening and only its answer gets lost, so the chest is paid
    // although the client sees a failure. Recovery therefore has to learn the rewards from the
    // list and must not pay again.
    SetSwitch("fail drop-after path /open nth 1");
    Tap("OpenChestTemplate");
    Seconds(1.5);
    TakeErrors("[ChestDropAPI.OpenChestAsync] Error: Failed to get offers from server.");
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    EXPECT_TRUE(IsShown("ChestRewardsWindow"));
    EXPECT_EQ(ShownText("OpenChestTemplate"), "Claimed!");
    EXPECT_FALSE(CanTap("OpenChestTemplate"));
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 7);
}

TEST(ChestDrops, AListReloadedWhileAChestOpensLeavesNoOverlayAndPaysOnce) {
    StartEarning();
    SetSwitch("chest 60 6 sats");
    LoadChests();
    const double satsBefore = SatsOfPlayer();
    // Holds the answer back for 2 seconds, which leaves time to reload the list while the opening
    // is under way. The 3 seconds waited below outlast it.
    SetSwitch("fail delay 2 path /open nth 1");
    Tap("OpenChestTemplate");
    Frames();
    EXPECT_TRUE(IsShown("ProcessingWindow"));
    LoadChests();
    Seconds(3);
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 6);
}

TEST(ChestDrops, TheSoonestChestIsTimedOnceAndItsButtonStopsWhenItExpires) {
    StartEarning();
    SetSwitch("chest 5 1 sats");
    SetSwitch("chest 9 2 sats");
    SetSwitch("chest 30 3 sats");
    LoadChests();
    // The event is subscribed to between the two loads, so timers left from both would each add an
    // entry to the vector.
    auto& manager = *ChestDropManager::Instance();
    std::vector<std::string> expired;
    manager.ChestExpired.Subscribe(
        [&expired](const std::shared_ptr<ChestData>& chest) { expired.push_back(chest->expiresAt); });
    // A second load must not leave a second timer behind.
    LoadChests();
    // A copy of the text, taken before the chest expires, because the chest leaves the cached list
    // then.
    const std::string first = manager.CachedChests()->readyToClaim.at(0)->expiresAt;
    // One second past the five minutes of the soonest chest: 5 * 60 + 1.
    Seconds(301);
    ASSERT_EQ(expired, std::vector{first});
    EXPECT_EQ(manager.CachedChests()->readyToClaim.size(), 2U);
}

TEST(ChestDropManager, AnswersFromItsCacheAndTimesOnlyAChestThatExpiresSoon) {
    StartEarning();
    SetSwitch("chest 11 1 sats");
    SetSwitch("chest 60 2 sats");
    LoadChests();
    auto& manager = *ChestDropManager::Instance();
    int expired = 0;
    manager.ChestExpired.Subscribe([&expired](const auto&) { ++expired; });
    // Forgets the requests of the load above, so that any found later come from the calls below.
    TheJournal().Clear();
    int answers = 0;
    manager.GetUserChests(false, [&](const auto& chests) { answers += chests == manager.CachedChests(); });
    // An empty id is answered with nothing, at once and without a request.
    manager.OpenChest("", [&](const auto& opened) { answers += !opened; });
    EXPECT_EQ(answers, 2) << "Both at once.";

    // Eleven minutes are beyond the timer's reach.
    Seconds(661);
    // The 661 seconds are 11 * 60 + 1, so the chest's time has passed, yet no event came because
    // no timer was set for it.
    EXPECT_EQ(expired, 0);
    EXPECT_THAT(TheJournal().Requests("/chest-drop/"), testing::IsEmpty());
    // Since expired, the first is dropped without a word.
    Time().SetWall(Clock::Wall() + std::chrono::minutes(1));
    manager.MonitorExpiry();
    ASSERT_EQ(manager.CachedChests()->readyToClaim.size(), 1U);
    // The amount tells which chest is left: 2 sats belong to the one of 60 minutes.
    EXPECT_EQ(manager.CachedChests()->readyToClaim[0]->chestDrop.parsedMetadata.rewards.at(0).amount, 2);
    EXPECT_EQ(expired, 0);

    manager.managerEnabled = false;
    // Even a call that does not ask for the cache gets nothing from a disabled manager. The
    // callback runs before the call returns, and the frames after it give a stray request time to
    // show up in the journal.
    manager.GetUserChests(true, [&](const auto& chests) { answers += !chests; });
    EXPECT_EQ(answers, 3);
    Frames(3);
    EXPECT_THAT(TheJournal().Requests("/chest-drop/"), testing::IsEmpty());
}

TEST(ChestDropApi, AnswersNothingAndSendsNothingOnceTheAppQuits) {
    StartEarning();
    SetSwitch("chest 60 5 sats");
    const auto chests = Await(ChestDropAPI::GetUserChestsAsync());
    ASSERT_TRUE(chests);
    // A real id, taken before quitting, so the refusal below comes from the quit and not from an
    // unknown chest.
    const std::string id = chests->readyToClaim.at(0)->id;
    ChestDropAPI::OnQuit();
    TheJournal().Clear();
    EXPECT_FALSE(Await(ChestDropAPI::GetUserChestsAsync()));
    EXPECT_FALSE(Await(ChestDropAPI::OpenChestAsync(id)).has_value());
    EXPECT_THAT(TheJournal().Requests("/chest-drop/"), testing::IsEmpty());
    ChestDropAPI::OnQuit();
}

TEST(ChestDropManager, PicturesARewardByItsKindAndCurrency) {
    StartEarning();
    const auto& manager = *ChestDropManager::Instance();
    const auto& sats = manager.clientDefinedRewards.at(0);
    // Without a sprite here, the comparison below could pass with two empty references.
    ASSERT_TRUE(sats.sprite);
    EXPECT_EQ(manager.GetSpriteForReward({.type = "currency", .currencyType = "SATS"}), sats.sprite);
    EXPECT_EQ(manager.GetSpriteForReward({.type = "currency", .currencyType = "BTC"}), manager.falloutRewardSprite);
    // Both kind and currency must match: a known currency under another kind still gets the
    // fallback picture, as an unknown currency does.
    EXPECT_EQ(manager.GetSpriteForReward({.type = "item", .currencyType = "SATS"}), manager.falloutRewardSprite);
}

TEST(ChestDrops, UnreadableMetadataOpensAChestWithoutRewards) {
    ChestDrop drop{.chestMetadata = "{not json"};
    // A reward from before shows that a failed parse empties the list instead of keeping old
    // contents.
    drop.parsedMetadata.rewards.push_back({.type = "currency", .amount = 4});
    drop.ParseMetadata();
    TakeErrors("");
    EXPECT_TRUE(drop.parsedMetadata.rewards.empty());
    drop.chestMetadata = R"({"rewards":[{"type":"item","currencyType":"","amount":2}]})";
    // The failure leaves no trace on the record: the same drop parses readable text afterwards.
    drop.ParseMetadata();
    ASSERT_EQ(drop.parsedMetadata.rewards.size(), 1U);
    EXPECT_EQ(drop.parsedMetadata.rewards[0].amount, 2);
}

// Case counts, and the two sets of words differ in it: rarities start with a capital, item types
// do not.
TEST(ChestDrops, TheChestWordsMatchExactly) {
    using namespace DefinedStrings;
    EXPECT_FALSE(Rarities::IsRarity("rare"));
    EXPECT_TRUE(Rarities::IsRarity("Rare"));
    EXPECT_TRUE(ItemTypes::IsItemType("item"));
    EXPECT_FALSE(ItemTypes::IsItemType("Item"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::ChestDrops

/*
 * Drives the shop's purchase buttons from balance and buy amount to granted level, labels, events
 * and saved preferences. A button works out how many levels to buy and their price, its item takes
 * the level, and the purchase manager stores it under "Upgrades." plus the item's type. Further
 * cases replace the buy button with a rewarded video, and restart the program or load damaged
 * saves to see what is kept.
 */
#include "engine/storage/preferences.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "support/ads/ads_run.h"
#include "support/allocations.h"
#include "support/game_framework/model/shop.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;
using enum UIPurchaseableButton::BuyAmount;

UIPurchaseableButton& PowerButton() {
    return Find<UIPurchaseableButton>("Power");
}

const std::string& Label(std::string_view name) {
    return Find<Text>(name).GetText();
}

// Both halves matter: the video button has to take the place of the buy button, not appear beside
// it.
bool OffersVideo() {
    return Find("Video").IsActiveSelf() && !Find("Buy").IsActiveSelf();
}

TEST(PurchaseButton, ChargesOnlyForLevelsItGrantsAndTheLevelSurvivesARestart) {
    Launch([] {
        LoadShop();
        Money().Set(500);
        std::vector<int> milestones;
        PowerButton().onPurchaseMilestone.Subscribe([&](auto milestone) { milestones.push_back(milestone.level); });

        // Level n costs 10 + 5n. One level costs 10, the next ten 15 + ... + 60 = 375, and the
        // third purchase asks for ten but gets and pays for the one level left, 65. The fourth, at
        // the maximum of 12, is free of charge.
        for (const auto& [amount, left] : {std::pair(ONE, 490), {TEN, 115}, {TEN, 50}, {TEN, 50}}) {
            BuyPower(amount);
            EXPECT_EQ(Money().Amount(), left);
        }
        // The second purchase goes from level 1 to 11 and passes 10 on the way; it still reports
        // that milestone, once.
        EXPECT_THAT(milestones, ElementsAre(10));
        EXPECT_EQ(Label("Buy"), "MAX");
        EXPECT_EQ(Label("Cost"), "");
        EXPECT_FALSE(Find<Button>("Buy").interactable);
        EXPECT_EQ(Preferences::GetString("Upgrades.power"), R"({"level":12})");
    });
    // A second launch finds the level and the balance in what the first one stored.
    Launch([] {
        LoadShop();
        EXPECT_EQ(Power().Stats().GetStatValue("power"), 25);
        EXPECT_EQ(Label("Level"), "Level 12/12");
        EXPECT_EQ(Money().Amount(), 50);
    });
}

TEST(PurchaseButton, CountsAndPricesEachBuyAmount) {
    LoadShop();
    // Holds amount, level, balance, expected count and price. MAX with 69 buys 10 + 15 + 20 = 45,
    // and 70 also covers the 25 after it. With 5 it still shows one level, though it is
    // unaffordable. NEXT goes from 7 to the milestone at 10, and from 10 to the maximum of 12.
    const std::tuple<UIPurchaseableButton::BuyAmount, int, double, int, const char*> cases[] = {
        {MAX, 0, 69, 3, "$45"},  {MAX, 0, 70, 4, "$70"},   {MAX, 0, 5, 1, "$10"},   {MAX, 9, 1e6, 3, "$180"},
        {NEXT, 7, 0, 3, "$150"}, {NEXT, 10, 0, 2, "$125"}, {TEN, 0, 0, 10, "$325"},
    };
    for (const auto& [amount, level, balance, count, price] : cases) {
        Power().SetLevel(level, true);
        Money().Set(balance);
        UIPurchaseableButton::SetBuyAmount(amount);
        EXPECT_EQ(PowerButton().GetNumLevelsToPurchase(), count);
        EXPECT_EQ(Label("Cost"), price);
    }
    EXPECT_EQ(Label("Buy"), "Buy 10");
    // The last case leaves a price of 325 against a balance of 0, so this is the colour of an
    // unaffordable cost.
    EXPECT_EQ(Find<Shadow>("Cost").color, Color(0.8f, 0, 0, 1));

    // Without prices, a maximum or further milestones.
    auto& unlock = Find<UIPurchaseableButton>("Unlock");
    // MAX stops at 1000 levels in one purchase, which keeps an item without limits from growing
    // endlessly. NEXT then falls back to a single level.
    for (const auto& [amount, level] : {std::pair(MAX, 1000), {NEXT, 1001}}) {
        UIPurchaseableButton::SetBuyAmount(amount);
        unlock.OnClickNormalButton();
        EXPECT_EQ(unlock.Purchasable()->CurrentLevel(), level);
    }
}

TEST(PurchaseButton, AnnouncesAffordabilityAndTheTipFollows) {
    LoadShop(R"(useDifferentSetupWhenMaxed="true" maxedSetup="@Maxed")");
    std::string heard;
    PowerButton().onPurchasable.Subscribe([&] { heard += '+'; });
    PowerButton().onNotPurchasable.Subscribe([&] { heard += '-'; });
    // The events mark changes, not states: 10 gives a plus, 11 nothing new, and the return to 9 a
    // minus.
    for (const int balance : {9, 10, 11, 9}) {
        Money().Set(balance);
        Frames(2);
        EXPECT_EQ(Find("Tip").IsActiveSelf(), balance >= 10);
    }
    EXPECT_EQ(heard, "+-");

    EXPECT_FALSE(Find("Maxed").IsActiveSelf());
    Power().LevelUp(12);
    EXPECT_TRUE(Find("Maxed").IsActiveSelf());
    EXPECT_FALSE(Find("Buy").IsActiveSelf());
}

TEST(PurchaseButton, AWatchedVideoBuysOneLevel) {
    SetSwitch("ad_delay 4");
    StartAdServices();
    Preferences::SetInt("TIME_IN_GAME", 100);
    // Saved before the shop loads, since that is when the level is read.
    Preferences::SetString("Upgrades.power", R"({"level":1})");
    LoadShop(R"(rvBehaviour="RV_WHEN_UNAFFORDABLE")");
    // The amount applies to paid purchases; the video below still grants one level, from 1 to 2.
    UIPurchaseableButton::SetBuyAmount(TEN);
    Seconds(2);
    EXPECT_FALSE(OffersVideo());
    WaitForAds();
    EXPECT_TRUE(RunUntil([] { return OffersVideo(); }, 3));

    Find<Button>("Video").Click();
    // A skipped video earns nothing, and the offer can be used again once ads are back.
    SkipAd();
    WaitForAds();
    EXPECT_EQ(Power().Level(), 1);
    Find<Button>("Video").Click();
    WatchAd();
    Frames(2);
    EXPECT_EQ(Preferences::GetString("Upgrades.power"), R"({"level":2})");
    EXPECT_EQ(Money().Amount(), 0);

    // A watched video also holds interstitials back, for about 30 seconds.
    Seconds(29);
    EXPECT_FALSE(SDKManager::Ads::IsInterstitialAvailable("I"));
    Seconds(1.1);
    EXPECT_TRUE(SDKManager::Ads::IsInterstitialAvailable("I"));

    Power().ResetLevel();
    EXPECT_FALSE(OffersVideo()) << "The item vetoes videos below rvMinLevel.";
}

TEST(PurchaseButton, TimedOfferWaitsIdlyWithOneRetry) {
    LoadShop(
        R"(rvMode="BUTTON_CONTROLLED" rvBehaviour="RV_WHEN_UNAFFORDABLE_FOR_TIME" rvRequiredUnaffordableSeconds="2")");
    int refreshes = 0;
    PowerButton().onPostRefresh.Subscribe([&] { ++refreshes; });
    Seconds(10);
    // While the offer cannot be made, the button refreshes a few times in all rather than every
    // frame, and then idles without allocating.
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(CountAllocations([] { Seconds(1); }), 0);

    // Being affordable for a moment ends the earlier wait, so the two seconds count from the drop
    // to 0.
    Money().Set(10);
    StartAds();
    Money().Set(0);
    Seconds(1.9);
    EXPECT_FALSE(OffersVideo());
    Seconds(0.2);
    EXPECT_TRUE(OffersVideo());
}

TEST(PurchaseManager, AlsoKeepsTheLevelOfAnEntityModule) {
    StartEngine();
    Preferences::SetString("Upgrades.gate", R"({"level":3})");
    LoadModelScene(R"(<Object name="Gate">
      <PurchasableEntityModule type="gate" currency="money"/><UIPurchaseableButton/>
      <PurchaseManager><purchasables><item purchasableObject="@Gate" button="@Gate"/></purchasables></PurchaseManager>
    </Object>)");
    Find<UIPurchaseableButton>("Gate").OnClickNormalButton();
    EXPECT_EQ(Preferences::GetString("Upgrades.gate"), R"({"level":4})");
}

TEST(PurchaseManager, ReportsADamagedLevelAndKeepsTheOthers) {
    // Covers text that is not JSON, JSON that is not an object, and a level of the wrong type.
    // Each logs one error and leaves the item at level 0, so one purchase saves level 1.
    for (const char* garbage : {"%%%", "[1]", R"({"level":"high"})"}) {
        Launch([&] {
            StartEngine();
            Preferences::SetString("Upgrades.power", garbage);
            Preferences::SetString("Upgrades.unlock", R"({"level":3})");
            LoadShop();
            EXPECT_EQ(TakeErrors("Upgrades.power"), 1) << garbage;
            Money().Set(10);
            BuyPower(ONE);
            EXPECT_EQ(Preferences::GetString("Upgrades.power"), R"({"level":1})");
            EXPECT_EQ(Preferences::GetString("Upgrades.unlock"), R"({"level":3})");
        });
    }
}

}  // namespace
}  // namespace sw::KVT

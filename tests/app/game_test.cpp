// The packaged game, played by taps. The numbers follow from assets/game/balance.xml.
#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/render/screen.h"
#include "engine/system/haptics.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game/power_generator.h"
#include "game/reward_screen.h"
#include "game/ui/fomo_offers.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_controller.h"
#include "game_framework/model/gateway/timed_upgrade.h"
#include "sandbox/sandbox.h"
#include "support/allocations.h"
#include "support/app/game_run.h"
#include "support/engine/heard_sounds.h"
#include "support/engine_run.h"

namespace sw::Game {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

using test::Play;
using test::TestPlayer;

double Money() {
    return GlobalVars::Money().Amount();
}

// What the sectors pay now, in the order in which the wheel lists them. RigWheel takes a place in
// this list as the stop, so the order matters.
std::vector<double> SectorAmounts() {
    std::vector<double> amounts;
    for (const auto& sector : WheelController::GameWheel()->Object().GetComponentsInChildren<Sector>()) {
        amounts.push_back(sector->Coins());
    }
    return amounts;
}

// Makes the wheel stop at the first sector that is worth `amount`, in later rounds too, until the
// next call. The amount must be on the wheel at this moment, as upgrades and levels change the
// values; if it is not, the check returns before the wheel is touched.
void RigWheel(double amount) {
    const std::vector<double> amounts = SectorAmounts();
    ASSERT_THAT(amounts, testing::Contains(amount));
    WheelController::GameWheel()->simulate = true;
    WheelController::GameWheel()->simPos = static_cast<int>(std::ranges::find(amounts, amount) - amounts.begin());
}

// Each tap adds 2V: 8 + 1 + 41 taps make 100V, one more makes 102V, and the last adds nothing, as
// the generator is full. The hint outlives eight taps and goes with the ninth.
TEST(Game, ARoundChargesSpinsAndPays) {
    Play([](TestPlayer& player) {
        player.Do(R"(await "Tap to charge!"
                  tap Generator 8
                  wait 0.5
                  await "Tap to charge!" 0
                  tap Generator
                  wait 0.5
                  absent "Tap to charge!"
                  tap Generator 41
                  expect Voltage "100V"
                  absent SpinButton
                  tap Generator 2
                  expect Voltage "102V"
                  await SpinButton)");
        EXPECT_THAT(SectorAmounts(), UnorderedElementsAre(5, 10, 15, 20, 25, 30, 35, 50));

        RigWheel(20);
        // Without the auto spin boost a lit button stays lit and waits for its tap, however long
        // that takes.
        player.Do(R"(wait 40
                  tap SpinButton
                  await CollectButton
                  wait 0.4
                  tap CollectButton
                  await AdCloseButton)");
        // The money is in while the ad is still open, so closing the ad is no condition for being
        // paid.
        EXPECT_EQ(Money(), 20);
        player.GetGame().ClearTheWay();
        player.Do(R"(await "Tap to charge!"
                  expect Voltage "0V"
                  expect Money "$20")");
    });
}

// The two rewards go separate ways: the money is added in the game, while the sats need the
// server. Sats are compared with the balance at the start, so the account need not begin at zero.
TEST(Game, AJackpotPaysItsMoneyWhetherOrNotTheSatsGetThrough) {
    Play([](TestPlayer& player) {
        RigWheel(50);
        const double satsAtFirst = player.State()["satsLedger"];
        player.Charge();
        player.Do("tap SpinButton\nawait BreakWords");
        // The tenth tap breaks the jackpot open and pays. Two more taps follow to show that it
        // pays once.
        for (int tap = 1; tap <= 12; ++tap) {
            player.TapAt(Screen::Area().Center());
            EXPECT_EQ(Money(), tap < 10 ? 0 : 50) << tap;
        }
        player.Do("await Charge\nwait 5");
        Json state = player.State();
        EXPECT_EQ(state["money"], 50);
        EXPECT_EQ(state["jackpots"], 1);
        EXPECT_EQ(state["satsLedger"], satsAtFirst + 8);
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
        EXPECT_EQ(state["errors"], 0);

        // The wheel is still rigged to 50, so this round is a second jackpot. The server refuses
        // its sats, and the money still goes from 50 to 100.
        player.Do("sandbox fail refuse\nrounds 1\nwait 5");
        state = player.State();
        EXPECT_EQ(state["money"], 100);
        EXPECT_EQ(state["satsLedger"], satsAtFirst + 8);
    });
}

TEST(Game, TheMoneyUpgradeRaisesEverySectorInPlace) {
    Play([](TestPlayer& player) {
        std::vector<double> doubled = SectorAmounts();
        for (double& amount : doubled) amount *= 2;
        // The price is $20: at $19 the button takes no tap, and one dollar more buys the upgrade
        // and leaves nothing.
        GlobalVars::Money().Add(19);
        EXPECT_FALSE(player.CanTap(Target::Named("BuyMoney")));

        GlobalVars::Money().Add(1);
        player.Do(R"(tap BuyMoney
                  expect MoneyEffect "$10"
                  expect MoneyLevel "Lv 1/30")");
        EXPECT_EQ(Money(), 0);
        // Compared in order, unlike the other checks of the wheel: each sector must keep its
        // place, not just the set of amounts.
        EXPECT_EQ(SectorAmounts(), doubled);
    });
}

TEST(Game, AMissionCanBePutOffAndDoubledAndAllSurvivesARestart) {
    Play([](TestPlayer& player) {
        player.Do(R"(expect MissionTitle "Tap 25 times"
                  tap Generator 25
                  tap MissionButton
                  wait 0.5
                  expect MissionReward "$25"
                  tap CloseButton
                  wait 0.5
                  tap MissionButton
                  wait 0.5
                  tap ClaimDoubleButton
                  await AdCloseButton
                  tap AdCloseButton
                  wait 4)");
        EXPECT_EQ(Money(), 0) << "A video that was cut short pays nothing.";

        // The offer outlives the failed video. A video watched to its end pays twice the $25.
        player.Do("tap ClaimDoubleButton");
        player.WatchVideo();
        EXPECT_EQ(Money(), 50);
        player.Do(R"(expect MissionTitle "Generate 100V"
                  tap Generator 3
                  tap BuyPower)");
    });
    Play([](TestPlayer& player) {
        // The 50V made during the first mission do not count for this one: three taps at 2V give
        // 6. The $33 are the doubled reward of $50 less $17 for the power upgrade, whose +3V holds
        // for later taps only.
        player.Do(R"(expect MissionTitle "Generate 100V"
                  expect MissionProgress "6/100"
                  expect Money "$33"
                  expect PowerLevel "Lv 1/10"
                  expect PowerEffect "+3V")");
    });
}

TEST(Game, AMissionFinishedBeforeARestartIsPaidOnceAfterIt) {
    Play([](TestPlayer& player) { player.Do("tap Generator 25"); });
    Play([](TestPlayer& player) {
        // Three quick taps on the claim must pay one reward and count one mission.
        player.Do("tap MissionButton\nwait 0.5\ntap ClaimButton 3");
        EXPECT_EQ(Money(), 25);
        EXPECT_EQ(player.State()["missions"], 1);
    });
}

// Levelling up throws away the spin under way, so no collect button may appear after it, and the
// money starts again from zero.
TEST(Game, ALevelUpInMidSpinStartsOverAtTwiceTheStakes) {
    Play([](TestPlayer& player) {
        GlobalVars::Money().Add(49'528);
        player.Do("absent LevelReady");
        PowerGenerator::Instance()->ResetPower();
        player.Charge();
        player.Do(R"(await LevelReady 0
                  tap SpinButton
                  wait 1
                  tap LevelButton
                  wait 0.5
                  tap LevelUpButton
                  wait 6
                  absent CollectButton
                  absent LevelReady
                  expect Level "Level 2"
                  expect Money "$0"
                  expect Goal "$158k"
                  expect BuyPower "$34"
                  expect MissionTitle "Generate 100V"
                  tap LevelButton
                  wait 0.5
                  expect CurrentMultiplier "x2"
                  expect NextMultiplier "x4"
                  absent LevelUpButton
                  tap CloseButton
                  wait 0.5)");
        // Ordinary sectors double with the level, 5 to 10 and 35 to 70, but the jackpot goes from
        // 50 to 200.
        EXPECT_THAT(SectorAmounts(), UnorderedElementsAre(10, 20, 30, 40, 50, 60, 70, 200));

        player.Do("rounds 1");
        auto sectors = WheelController::GameWheel()->Object().GetComponentsInChildren<Sector>();
        // This spin is not rigged, so the expected pay is read off the wheel: the winning sector
        // is the one whose up direction points highest.
        const auto topmost =
            std::ranges::max_element(sectors, {}, [](auto& sector) { return sector->Object().Up().y; });
        EXPECT_EQ(Money(), (*topmost)->Coins());
    });
    Play([](TestPlayer& player) {
        // No money upgrade was bought, so the $10 in place of $5 comes from the saved level.
        player.Do(R"(expect Level "Level 2"
                                  expect MoneyEffect "$10")");
    });
}

TEST(Game, WithAllBoostsMoneyRoundsRunByThemselvesButAJackpotWaits) {
    Play([](TestPlayer& player) {
        RigWheel(20);
        // Double cash comes first, since rounds start to run by themselves once the other two are
        // active and each of them should already pay double.
        for (const std::string button : {"DoubleCashButton", "AutoSpinButton", "AutoTapButton"}) {
            player.Do("wait 2\ntap " + button + "\nwait 0.5\ntap BoostClaimButton");
            player.WatchVideo();
            player.Do("await Star1 0\nabsent Star2\ntap CloseButton");
        }
        ASSERT_TRUE(player.WaitUntil([&] { return player.GetGame().Rounds() == 2; }, 60));
        // Two rounds of $20, each doubled. The boost acts on the payment and leaves the sector
        // values alone, which is why 50 can still be rigged below.
        EXPECT_EQ(Money(), 80);

        RigWheel(50);
        player.Wait(3);
        player.GetGame().ClearTheWay();
        player.Do(R"(await "Tap to break!"
                  wait 20)");
        // Auto tap does not break a jackpot, so the money stands still until the player taps. The
        // round played next adds 50 doubled, which gives 180.
        EXPECT_EQ(Money(), 80);
        player.Do("rounds 1");
        EXPECT_EQ(Money(), 180);
    });
}

TEST(Game, TheBoostPanelStopsOfferingAtThreeStars) {
    Play([](TestPlayer& player) {
        // This much time already fills two stars, so a single video reaches the third, where the
        // claim button goes away.
        KVT::TimedUpgradeManager::Add("x2income", 540);
        player.Do("tap DoubleCashButton\nwait 0.5\nawait Star2 0\nabsent Star3\ntap BoostClaimButton");
        player.WatchVideo();
        player.Do("await Star3 0\nabsent BoostClaimButton");
    });
}

TEST(Game, AutoSpinBoughtWhileTheSpinIsLitSpinsWithoutATap) {
    Play([](TestPlayer& player) {
        // Charging comes before the purchase, so the boost has to notice a button that is already
        // lit and not only one that lights up later.
        player.Charge();
        player.Do("tap AutoSpinButton\nwait 0.5\ntap BoostClaimButton");
        player.WatchVideo();
        ASSERT_TRUE(KVT::TimedUpgradeManager::Get("autospin")->isActive);
        EXPECT_TRUE(player.WaitUntil([] { return WheelController::GameWheel()->IsSpinning(); }, 3));
    });
}

TEST(Game, VideosBuyUpgradesAndLimitedOffersGiveMore) {
    Play([](TestPlayer& player) {
        // Exactly the price of one jackpot upgrade. The video button shows only once the player
        // cannot pay, so the purchase has to come first.
        GlobalVars::Money().Add(52);
        player.Do("absent JackpotVideo\ntap BuyJackpot\nwait 0.5\ntap JackpotVideo");
        player.WatchVideo();
        player.Do(R"(expect JackpotLevel "Lv 2/15")");
        ASSERT_TRUE(player.WaitUntil([] { return UIRvFomoOffer::GroupHasOffer("upgrades"); }, 60));
        player.Do("tap JackpotLimitedVideo");
        player.WatchVideo();
        // An ordinary video gives one level, from 1 to 2, and the limited offer gives three, from
        // 2 to 5.
        player.Do(R"(expect JackpotLevel "Lv 5/15")");
        ASSERT_TRUE(player.WaitUntil([] { return UIRvPureFomoOffer::GroupHasOffer("boosts"); }, 150));
        player.Do("wait 0.5\ntap AllBoostsButton");
        player.WatchVideo();
        for (const char* boost : {"autoclick", "autospin", "x2income"}) {
            EXPECT_TRUE(KVT::TimedUpgradeManager::Get(boost)->isActive) << boost;
        }
        EXPECT_EQ(Money(), 0);
    });
}

TEST(Game, SoundAndHapticsStayOffAfterARestart) {
    Play([](TestPlayer& player) { player.Do("tap SettingsButton\nwait 0.5\ntap SoundSwitch\ntap HapticsSwitch"); });
    Play([](TestPlayer& player) {
        test::HeardSounds heard;
        int pulses = 0;
        // The handler counts into a local variable, so it has to be removed before this function
        // ends.
        Haptics::SetHandler([&pulses](HapticKind) { ++pulses; });
        player.Do(
            "tap Generator 3\ntap SettingsButton\nwait 0.5\nawait SoundOff 0\nawait HapticsOff 0\nabsent SoundOn");
        EXPECT_THAT(heard.Take(), IsEmpty());
        EXPECT_EQ(pulses, 0);

        player.Do("tap SoundSwitch\ntap HapticsSwitch\ntap CloseButton\nwait 0.5\ntap Generator");
        EXPECT_THAT(heard.Take(), testing::Not(IsEmpty()));
        // Of the taps after the haptics came back, only one may pulse.
        EXPECT_EQ(pulses, 1);
        Haptics::SetHandler({});
    });
}

TEST(Game, WhileIdleOnlyTimedWorkAllocates) {
    Play([](TestPlayer& player) {
        // A full round and a rest come first, so that work done once and the end of the round are
        // not counted.
        player.Do("rounds 1\nwait 5");
        int allocatingFrames = 0;
        for (int frame = 0; frame < 300; ++frame)
            allocatingFrames += test::CountAllocations([&] { player.Frame(); }) > 0;
        // The time in the game is saved once a second, and the banner and the wheel's lamps change now and then.
        EXPECT_LT(allocatingFrames, 25);
    });
}

}  // namespace
}  // namespace sw::Game

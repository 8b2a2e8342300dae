// After a lock, a claim from a jar, the opening of a chest and the claim of an offer, also one whose answer was lost,
// the screens show what the server holds: the balance, the jar, the chest and the offer. A failure is shown only
// where nothing happened.
#include <chrono>
#include <functional>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/ui/text.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

struct Flow {
    const char* name;
    /// Of the one request that the fault hits.
    const char* path;
    /// The sats that the action moves when the server carries it out.
    double sats;
    /// Up to the tap.
    std::function<void()> prepare;
    /// Taps as a player does, and waits for the outcome to show.
    std::function<void()> act;
    /// Whether the screen shows the action as carried out: its outcome and the state that it leaves.
    std::function<bool()> showsDone;
    /// Whether the screen shows it as not carried out, with the message of a failure where the flow has one.
    std::function<bool()> showsNothingDone;
};

const char* const gemMiner = "Reach level 5 in Gem Miner";

const Flow flows[] = {
    {.name = "JarLock",
     .path = "/api/web3/jars/stake",
     .sats = -100,
     .prepare = [] { OpenJars(); },
     .act =
         [] {
             Tap("LockHeader");
             Tap("Duration1");
             FillIn("Input", "100");
             Tap("LockButton");
             Seconds(0.5);
         },
     .showsDone =
         [] {
             return IsShown("SucceededText") && ShownText("SucceededText") == "Locked 100 Sats" &&
                    ShownText("Claim1") == "Waiting for your rewards...";
         },
     .showsNothingDone =
         [] {
             return IsShown("FailedText") && ShownText("FailedText") == "Staking Failed" &&
                    !LockSats::JarsManager::Instance()->GetJarById("1");
         }},
    {.name = "JarClaim",
     .path = "/api/web3/jars/unstake",
     .sats = 105,
     .prepare =
         [] {
             ASSERT_TRUE(Await(LockSats::JarsManager::Instance()->StakeAsync(100, "1")).has_value());
             Time().SetWall(Clock::Wall() + std::chrono::days(2));
             OpenJars();
             Seconds(4);
         },
     .act =
         [] {
             Tap("Claim1");
             Seconds(0.5);
         },
     .showsDone =
         [] {
             return IsShown("SucceededText") && ShownText("SucceededText") == "Claimed 105 Sats" &&
                    ShownText("Claim1") == "Click to start saving!";
         },
     .showsNothingDone =
         [] {
             return IsShown("FailedText") && ShownText("FailedText").starts_with("Failed to claim from jar ") &&
                    ShownText("Claim1") == "Click to claim!";
         }},
    {.name = "ChestOpen",
     .path = "/open",
     .sats = 7,
     .prepare =
         [] {
             SetSwitch("chest 60 7 sats");
             LoadChests();
         },
     .act =
         [] {
             Tap("OpenChestTemplate");
             Seconds(2);
         },
     .showsDone = [] { return IsShown("ChestRewardsWindow") && ShownText("OpenChestTemplate") == "Claimed!"; },
     .showsNothingDone =
         [] { return !IsShown("ChestRewardsWindow") && ShownText("OpenChestTemplate") == "Open the chest"; }},
    {.name = "OfferClaim",
     .path = "/api/offerwall/claim",
     .sats = 25,
     .prepare =
         [] {
             SetSwitch("offer_complete 101");
             OpenOfferwall();
             PlayerLeavesAndComesBack();
             Seconds(4);
         },
     .act =
         [] {
             Tap(gemMiner);
             Seconds(1);
         },
     .showsDone =
         [] {
             return !IsShown("DialogWindow") && TileOf(101).State() == Offerwall::OfferState::Claimed &&
                    TileOf(101).offerReward->GetText() == "Claimed";
         },
     .showsNothingDone =
         [] {
             return IsShown("DialogWindow") && ShownText("DialogTitle") == "Error" &&
                    TileOf(101).State() == Offerwall::OfferState::Completed;
         }},
};

struct Fault {
    /// Empty for none.
    const char* line;
    /// Whether the server carries the request out.
    bool acts;
};

const Fault faults[] = {
    {"", true},       {"drop-after", true}, {"garbage", true}, {"drop-before", false}, {"status 500", false},
    {"refuse", false}};

/// The number of the balance in the game's HUD.
std::string HudSats() {
    return Find("Hud").FindDescendant("Sats")->GetComponent<Text>()->GetText();
}

class TheScreenShowsWhatTheServerHolds : public testing::TestWithParam<std::tuple<Flow, Fault>> {};

std::string CaseName(const testing::TestParamInfo<TheScreenShowsWhatTheServerHolds::ParamType>& info) {
    const auto& [flow, fault] = info.param;
    return FaultCaseName(flow.name, *fault.line ? fault.line : "none");
}

INSTANTIATE_TEST_SUITE_P(Flows, TheScreenShowsWhatTheServerHolds,
                         testing::Combine(testing::ValuesIn(flows), testing::ValuesIn(faults)), CaseName);

TEST_P(TheScreenShowsWhatTheServerHolds, AfterTheAction) {
    const auto& [flow, fault] = GetParam();
    StartEarning();
    Grant("1000 sats");
    flow.prepare();
    const double before = SatsOfPlayer();
    if (*fault.line) SetSwitch(Format("fail {0} path {1} nth 1", fault.line, flow.path));

    flow.act();
    SetSwitch("fail off");
    if (fault.acts) {
        EXPECT_TRUE(flow.showsDone()) << ScreenText();
    } else {
        EXPECT_TRUE(flow.showsNothingDone()) << ScreenText();
    }
    EXPECT_EQ(SatsOfPlayer() - before, fault.acts ? flow.sats : 0);

    // Well before any periodic refresh.
    Seconds(5);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS), SatsOfPlayer());
    EXPECT_EQ(HudSats(), ToText(SatsOfPlayer()));
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

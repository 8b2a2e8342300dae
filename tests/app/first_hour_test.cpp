// A new player's first session, by taps, and the start after it. No error is logged, and every sat that the game
// promised is in the ledger.
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/json_record.h"
#include "game/global_vars.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/app/game_run.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Play;
using test::TestPlayer;

/// The rewards that the service took, by their amount in sats.
std::map<int, int> Rewards(TestPlayer& player) {
    std::map<int, int> counts;
    for (const auto& request : player.GetSandbox().journal.Requests("limited-achievement/reward")) {
        if (request.status == 200) ++counts[ParseJson(request.body)["amount"].get<int>()];
    }
    return counts;
}

/// Checks that only claims and jackpots paid, and gives what they paid.
double SatsPaid(TestPlayer& player, const Json& state) {
    std::map<int, int> rewards = Rewards(player);
    EXPECT_EQ(rewards[8], state["jackpots"]);
    EXPECT_EQ(rewards.size(), rewards.contains(3) ? 2 : 1) << "Only claims and jackpots pay.";
    return 3.0 * rewards[3] + 8.0 * rewards[8];
}

TEST(FirstHour, ConsentRoundsBoostsLevelSignInCashOutAndRestart) {
    const auto notes = test::DataFolder().parent_path() / "first_session.json";
    Play([&](TestPlayer& player) {
        player.Do("rounds 6 greedy");
        EXPECT_GT(player.State()["missions"], 0);
        EXPECT_GT(player.State()["upgrades"][0], 0);

        player.Do("tap DoubleCashButton\nwait 0.5\ntap BoostClaimButton");
        player.WatchVideo();
        player.Do("await BoostTime 1\ntap CloseButton\nwait 0.5\nrounds 3 greedy");

        // Reaching the first goal by play takes far longer than a test may.
        Game::GlobalVars::Money().Add(50'000);
        player.Do("rounds 1 greedy\nexpect Level \"Level 2\"");

        player.Do(R"(tap RewardsButton
                  wait 1
                  tap OpenProfile
                  await LoginGoogle
                  tap LoginGoogle
                  await BrowserSignIn
                  tap BrowserSignIn
                  await "Login Success"
                  tap FirstButton
                  await ScoreValue
                  tap "Wallet"
                  await Withdraw)");
        const Json member = player.State();
        ASSERT_GT(member["satsLedger"].get<double>(), 0) << "There is nothing to cash out.";

        // A login lands on the home window, from which the bar leads to the wallet.
        player.Do(R"(tap Withdraw
                  await PaymentName
                  tap PaymentName
                  type ann
                  tap PaymentLink
                  await PaymentWithdraw
                  tap PaymentWithdraw
                  await "are on their way"
                  tap PaymentClose
                  wait 4)");
        EXPECT_EQ(player.State()["satsShown"], 0) << "The wallet shows sats that have left.";
        player.Do("tap Close\nwait 0.5\nrounds 4 greedy");
        player.RefreshBalances();

        const Json state = player.State();
        EXPECT_EQ(state["user"], member["user"]);
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
        const double cashedOut = member["satsLedger"];
        EXPECT_EQ(state["satsLedger"].get<double>(), SatsPaid(player, state) - cashedOut);
        EXPECT_EQ(state["errors"], 0);
        WriteFileAtomically(notes, state.dump());
    });
    Play([&](TestPlayer& player) {
        const Json before = ParseJson(ReadFile(notes));
        player.Do("rounds 2 greedy");
        player.RefreshBalances();
        const Json state = player.State();
        EXPECT_EQ(state["user"], before["user"]);
        EXPECT_EQ(state["level"], before["level"]);
        EXPECT_GE(state["missions"], before["missions"]);
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
        EXPECT_EQ(state["satsLedger"].get<double>(), before["satsLedger"].get<double>() + SatsPaid(player, state));
        EXPECT_EQ(state["errors"], 0);
    });
}

}  // namespace
}  // namespace sw

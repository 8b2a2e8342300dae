// The test player's own promises, on which the checks of what the wallet shows stand.
#include "support/app/game_run.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/task.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/engine_run.h"

namespace sw::test {
namespace {

using TindraWeb3SDK::CurrencyManager;

// The server pays on its own, as the consumer score's milestones do, just after a refresh that the game started has
// read: the game learns of it only from a later read, and a refresh asked for meanwhile is dropped.
TEST(TestPlayer, RefreshBalancesReadsAfterARefreshThatIsUnderWay) {
    Play([](TestPlayer& player) {
        // Past the refreshes of the sign-in.
        player.Wait(8);
        Sandbox::Servers& servers = player.GetSandbox().GetServers();
        const std::string user = player.State()["user"];
        const double sats = servers.ledger.Balance(user);
        const Task<> payment = Spawn([&] -> Task<> {
            co_await Delay(1);
            (void)CurrencyManager::Instance()->RefreshBalanceCacheAsync();
            co_await Delay(0.5);
            servers.ledger.Grant(user, 5, Sandbox::Currency::Sats, "Consumer score milestone");
        });

        player.RefreshBalances();
        ASSERT_TRUE(payment.IsDone());
        const Json state = player.State();
        EXPECT_EQ(state["satsLedger"], sats + 5);
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
    });
}

}  // namespace
}  // namespace sw::test

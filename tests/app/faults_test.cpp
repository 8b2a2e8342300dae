// Each request of a flow fails in turn, in each way a network fails. Whatever the moment, nothing is paid twice, the
// player keeps the account, and the game is left free to go on.
#include <iostream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_controller.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/app/game_run.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using Sandbox::Currency;
using test::TestPlayer;

/// How many requests of one flow are failed in turn at most.
constexpr int longestFlow = 12;

struct Flow {
    const char* name;
    /// The requests that are failed in turn: those whose path contains this.
    const char* path;
    /// A setting for the start, such as the payment service's region.
    const char* setting;
    void (*prepare)(TestPlayer&);
    /// By taps, up to where the game rests again.
    void (*run)(TestPlayer&);
    /// Whether the flow has done its work, given the balances before and after.
    bool (*isDone)(const Json& before, const Json& after);
    /// Whether what changed may have come from one run of the flow, and no more.
    bool (*isPossible)(const Json& before, const Json& after);
    /// Whether it can run again once it has done its work.
    bool isRepeatable;
};

void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

bool CanTap(TestPlayer& player, std::string_view name) {
    return player.CanTap(Target::Named(std::string(name)));
}

/// Taps the first of `names` that can be tapped until `isOver`, for at most a minute and a half of the game's time.
void TapThrough(TestPlayer& player, std::initializer_list<std::string_view> names, FunctionRef<bool()> isOver) {
    for (int step = 0; step < 180 && !isOver(); ++step) {
        for (const std::string_view name : names) {
            if (!CanTap(player, name)) continue;
            player.Tap(Target::Named(std::string(name)));
            break;
        }
        player.Wait(0.5);
    }
}

Json Balances(TestPlayer& player) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    const std::string user = servers.accounts.Player();
    return {{"user", user},
            {"sats", servers.ledger.Balance(user)},
            {"orv", servers.ledger.Balance(user, Currency::Orv)},
            {"guest", servers.accounts.IsGuest(user)}};
}

double Change(const Json& before, const Json& after, const char* currency) {
    return after[currency].get<double>() - before[currency].get<double>();
}

void RigJackpot() {
    const auto wheel = Game::WheelController::GameWheel();
    const auto sectors = wheel->Object().GetComponentsInChildren<Game::Sector>();
    const auto jackpot = std::ranges::max_element(sectors, {}, [](const auto& sector) { return sector->Coins(); });
    wheel->simulate = true;
    wheel->simPos = static_cast<int>(jackpot - sectors.begin());
}

void SignIn(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap OpenProfile\nwait 1");
    bool isAnswered = false;
    TapThrough(player, {"BrowserSignIn", "LoginGoogle"}, [&] {
        isAnswered = isAnswered || CanTap(player, "FirstButton");
        return isAnswered;
    });
}

bool IsMember(const Json&, const Json& after) {
    return !after["guest"].get<bool>();
}

bool KeepsTheSats(const Json& before, const Json& after) {
    return after["sats"] == before["sats"];
}

void PlayJackpot(TestPlayer& player) {
    RigJackpot();
    player.Do("rounds 1\nwait 3");
}

void CashOut(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap Withdraw\nwait 2");
    TapThrough(player, {"WalletAppClaim", "WalletAppClose"}, [&] { return CanTap(player, "Withdraw"); });
}

void ExchangeOne(TestPlayer& player) {
    // The field keeps what was typed before.
    player.Do("tap RewardsButton\nwait 1\ntap OpenExchange\nwait 1\ntap Input\nkey end");
    for (int i = 0; i < 4; ++i) player.Do("key backspace");
    player.Do("type 1\ntap ExchangeButton");
    (void)player.WaitUntil([&] { return CanTap(player, "ExchangeButton"); }, 90);
}

const Flow flows[] = {
    // The browser's code, the wallet and its server, then the platform's login and what follows it. A sign-in that
    // gets through ends the series, so each part has one of its own.
    {"SignInCode", "/api/v1/users/code", "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("20 sats"); }, SignIn, IsMember, KeepsTheSats, false},
    {"SignInWallet", "/api/v1/wallet/", "sandbox.region=supported", [](TestPlayer& player) { player.Grant("20 sats"); },
     SignIn, IsMember, KeepsTheSats, false},
    {"SignInAuth", "/api/v1/auth/", "sandbox.region=supported", [](TestPlayer& player) { player.Grant("20 sats"); },
     SignIn, IsMember, KeepsTheSats, false},
    {"SignInPlatform", "/api/web3/", "sandbox.region=supported", [](TestPlayer& player) { player.Grant("20 sats"); },
     SignIn, IsMember, KeepsTheSats, false},
    {"Reward", "limited-achievement", "sandbox.region=supported", [](TestPlayer&) {}, PlayJackpot,
     [](const Json& before, const Json& after) { return Change(before, after, "sats") == 8; },
     [](const Json& before, const Json& after) {
         const double paid = Change(before, after, "sats");
         return paid == 0 || paid == 8;
     },
     true},
    // A cash-out takes all the sats, within the allowance.
    {"CashOut", "withdraw", "sandbox.region=unsupported",
     [](TestPlayer& player) { player.Grant("500 sats\nsandbox allowance 1000"); }, CashOut,
     [](const Json& before, const Json& after) { return before["sats"] > 0 && after["sats"] == 0; },
     [](const Json& before, const Json& after) { return after["sats"] == before["sats"] || after["sats"] == 0; },
     false},
    // Ads pay ORV meanwhile, so the sats tell.
    {"Exchange", "currency/exchange", "sandbox.region=supported", [](TestPlayer& player) { player.Grant("50 orv"); },
     ExchangeOne, [](const Json& before, const Json& after) { return Change(before, after, "sats") == 2; },
     [](const Json& before, const Json& after) {
         const double sats = Change(before, after, "sats");
         return sats == 0 || sats == 2;
     },
     true},
};

const char* const faults[] = {"status 500", "hang", "drop-after", "garbage"};

class EachRequestFails : public testing::TestWithParam<std::tuple<Flow, const char*>> {};

std::string CaseName(const testing::TestParamInfo<EachRequestFails::ParamType>& info) {
    std::string fault = std::get<1>(info.param);
    std::erase_if(fault, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return std::string(std::get<0>(info.param).name) + "_" + fault;
}

INSTANTIATE_TEST_SUITE_P(Flows, EachRequestFails, testing::Combine(testing::ValuesIn(flows), testing::ValuesIn(faults)),
                         CaseName);

TEST_P(EachRequestFails, InTurnAndNothingIsPaidTwice) {
    const auto& [flow, fault] = GetParam();
    test::Launch([&] {
        TestPlayer player({flow.setting});
        player.Do("rounds 1");
        flow.prepare(player);
        const std::string user = Balances(player)["user"];

        int failed = 0;
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message() << "request " << nth);
            ASSERT_LE(nth, longestFlow) << "The flow makes more requests than expected.";
            const Json before = Balances(player);
            player.Do(Format("sandbox fail {0} path {1} nth {2}", fault, flow.path, nth));
            flow.run(player);
            const bool failedOne = !player.GetSandbox().faults.Pending();
            failed += failedOne;
            player.Do("sandbox fail off");
            player.GetGame().GoBack();
            player.RefreshBalances();

            const Json after = Balances(player);
            EXPECT_EQ(after["user"], user);
            EXPECT_TRUE(flow.isPossible(before, after)) << before << " became " << after;
            player.Do("absent \"One moment...\"\nabsent DialogTitle\nrounds 1");
            const bool isDone = flow.isDone(before, after);
            if (!failedOne) {
                EXPECT_TRUE(isDone) << "Without a fault it did not work: " << before << " became " << after;
                break;
            }
            if (isDone && !flow.isRepeatable) break;
        }
        EXPECT_GT(failed, 0) << "No request of the flow was failed.";
        std::cout << flow.name << " went through " << failed << " failed requests\n";
    });
}

}  // namespace
}  // namespace sw

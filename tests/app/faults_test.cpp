// Each request of each money flow fails in turn, in each way that the sandbox fails one, and each time from the same
// saved start. Whatever the moment, the ledger moves by all or nothing, nothing that pays goes out twice, the wallet
// shows what the ledger holds, the player keeps the account, and the flow then works once: also after a restart.
#include <iostream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/format.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_controller.h"
#include "rewards/core/api/user_api.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/app/game_run.h"
#include "support/engine_run.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Sandbox::Currency;
using test::TestPlayer;

/// How long after a flow a late retry would have gone out.
constexpr double aMinute = 60;

struct Balances {
    std::string user;
    double sats = 0;
    bool isGuest = true;
    bool isLinked = false;
};

struct Flow {
    const char* name;
    /// A setting for every start, such as the payment service's region.
    const char* setting;
    /// Once, before the start is saved.
    void (*prepare)(TestPlayer&);
    /// By taps, up to where the game rests again.
    void (*run)(TestPlayer&);
    /// The requests that are failed in turn: those whose path contains one of these.
    std::vector<std::string_view> paths;
    /// The requests that move money or make the change, which never go out more often than without a fault.
    std::string_view paying;
    /// Whether it has done its work, and only that, given the balances before and after.
    bool (*isDone)(const Balances& before, const Balances& after);
    /// What one run adds to the sats, for a flow that can run again and again; else it is done for good.
    std::optional<double> repeatedSats;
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

Balances Read(TestPlayer& player) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    const std::string user = servers.accounts.UserOfToken(TindraWeb3SDK::UserAPI::AccessToken());
    const std::string account = servers.ledger.PaymentAccountOf(user);
    const bool isLinked =
        !account.empty() && !servers.db.Text("SELECT username FROM payment_accounts WHERE id = ?", account).empty();
    return {user, servers.ledger.Balance(user), servers.accounts.IsGuest(user), isLinked};
}

void RigJackpot() {
    const auto wheel = Game::WheelController::GameWheel();
    const auto sectors = wheel->Object().GetComponentsInChildren<Game::Sector>();
    const auto jackpot = std::ranges::max_element(sectors, {}, [](const auto& sector) { return sector->Coins(); });
    wheel->simulate = true;
    wheel->simPos = static_cast<int>(jackpot - sectors.begin());
}

void PlayJackpot(TestPlayer& player) {
    RigJackpot();
    player.Do("rounds 1\nwait 3");
}

void SignIn(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap OpenProfile\nwait 1");
    bool isAnswered = false;
    TapThrough(player, {"BrowserSignIn", "LoginGoogle"}, [&] {
        isAnswered = isAnswered || CanTap(player, "FirstButton");
        return isAnswered;
    });
}

void CashOutByLink(TestPlayer& player) {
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

/// Opens the payment service's page from the wallet, as a payment guest does.
void OpenPaymentPage(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap Withdraw\nwait 2");
}

void LinkOnPage(TestPlayer& player) {
    OpenPaymentPage(player);
    if (CanTap(player, "PaymentName")) player.Do("tap PaymentName\ntype ada\ntap PaymentLink\nwait 2");
}

// One tap: a player who taps again after a failure sends another request, which is no fault of the client's.
void CashOutOnPage(TestPlayer& player) {
    OpenPaymentPage(player);
    if (CanTap(player, "PaymentWithdraw")) player.Do("tap PaymentWithdraw\nwait 3");
}

/// A cash-out takes all the sats, within the allowance.
bool TakesAll(const Balances& before, const Balances& after) {
    return before.sats > 0 && after.sats == 0;
}

bool Adds(double sats, const Balances& before, const Balances& after) {
    return after.sats == before.sats + sats;
}

const Flow flows[] = {
    {"Jackpot",
     "sandbox.region=supported",
     [](TestPlayer&) {},
     PlayJackpot,
     {"limited-achievement"},
     "limited-achievement",
     [](const Balances& before, const Balances& after) { return Adds(8, before, after); },
     8},
    {"CashOutByLink",
     "sandbox.region=unsupported",
     [](TestPlayer& player) { player.Grant("500 sats\nsandbox allowance 1000"); },
     CashOutByLink,
     {"withdraw", "lnurl"},
     "withdraw",
     TakesAll},
    {"CashOutOnPage",
     "sandbox.region=supported",
     [](TestPlayer& player) {
         player.Grant("50 sats\nsandbox allowance 1000");
         LinkOnPage(player);
         player.GetGame().GoBack();
     },
     CashOutOnPage,
     {"withdraw", "summary"},
     "withdraw",
     TakesAll},
    // Ads pay ORV meanwhile, so the sats tell.
    {"Exchange",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("50 orv"); },
     ExchangeOne,
     {"currency/exchange"},
     "currency/exchange",
     [](const Balances& before, const Balances& after) { return Adds(2, before, after); },
     2},
    {"SignIn",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("20 sats"); },
     SignIn,
     {"/api/v1/users/code", "/api/v1/wallet/", "/api/v1/auth/", "/api/web3/login", "/game-login"},
     "/api/web3/login",
     [](const Balances& before, const Balances& after) { return !after.isGuest && after.sats == before.sats; }},
    {"Link",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("20 sats"); },
     LinkOnPage,
     {"/link", "summary"},
     "/link",
     [](const Balances& before, const Balances& after) { return after.isLinked && after.sats == before.sats; }},
};

// A delay of 65 s outlasts every client's time-out.
const char* const faults[] = {"refuse",  "status 500", "delay 65", "drop-before", "drop-after",
                              "garbage", "cut",        "stall",    "offline"};

/// Whether the money moved as one whole run of the flow, or not at all.
bool IsAllOrNothing(const Flow& flow, const Balances& before, const Balances& after) {
    return after.sats == before.sats || flow.isDone(before, after);
}

int Paying(TestPlayer& player, const Flow& flow) {
    return static_cast<int>(player.GetSandbox().journal.Requests(flow.paying).size());
}

bool IsFailed(const Flow& flow, std::string_view path) {
    return std::ranges::any_of(flow.paths, [&](std::string_view part) { return path.contains(part); });
}

std::string_view Needle(std::string_view path) {
    return path.substr(0, path.find('?'));
}

void Settle(TestPlayer& player) {
    player.GetGame().GoBack();
    player.RefreshBalances();
    player.Do("absent \"One moment...\"\nabsent DialogTitle");
}

class EveryFault : public testing::TestWithParam<std::tuple<Flow, const char*>> {
protected:
    const fs::path start = test::DataFolder().parent_path() / "start";
    const fs::path recorded = test::DataFolder().parent_path() / "recorded.json";
    const fs::path outcome = test::DataFolder().parent_path() / "outcome.json";

    void Restore() const {
        fs::remove_all(test::DataFolder());
        fs::copy(start, test::DataFolder(), fs::copy_options::recursive);
    }
};

std::string CaseName(const testing::TestParamInfo<EveryFault::ParamType>& info) {
    std::string fault = std::get<1>(info.param);
    std::erase_if(fault, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return std::string(std::get<0>(info.param).name) + "_" + fault;
}

INSTANTIATE_TEST_SUITE_P(Flows, EveryFault, testing::Combine(testing::ValuesIn(flows), testing::ValuesIn(faults)),
                         CaseName);

TEST_P(EveryFault, OfEachRequestMovesAllOrNothingAndPaysOnce) {
    const auto& [flow, fault] = GetParam();
    const bool isOffline = std::string_view(fault) == "offline";
    test::Launch([&] {
        TestPlayer player({flow.setting});
        player.Do("rounds 1");
        flow.prepare(player);
    });
    fs::copy(test::DataFolder(), start, fs::copy_options::recursive);

    // Without a fault: the requests to fail, and how many of them pay.
    test::Launch([&] {
        TestPlayer player({flow.setting});
        const Balances before = Read(player);
        player.GetSandbox().journal.Clear();
        flow.run(player);
        // Those of the flow, not of the balances' refresh after it.
        std::vector<std::string> paths;
        for (const Sandbox::RequestEntry& request : player.GetSandbox().journal.Requests()) {
            if (IsFailed(flow, request.path)) paths.push_back(request.path);
        }
        Settle(player);
        ASSERT_TRUE(flow.isDone(before, Read(player))) << "Without a fault the flow did not work.";
        WriteFileAtomically(recorded, Json{{"paths", paths}, {"paying", Paying(player, flow)}}.dump());
    });
    ASSERT_FALSE(HasFailure());
    const Json plain = Json::parse(ReadFile(recorded));
    const auto paths = plain["paths"].get<std::vector<std::string>>();
    const int paying = plain["paying"];
    ASSERT_FALSE(paths.empty());

    int failed = 0;
    for (std::size_t k = 0; k < (isOffline ? 1 : paths.size()) && !HasFailure(); ++k) {
        SCOPED_TRACE(isOffline ? "offline" : Format("request {0}: {1}", k + 1, paths[k]));
        Restore();
        test::Launch([&] {
            TestPlayer player({flow.setting});
            const Balances before = Read(player);
            player.GetSandbox().journal.Clear();
            if (isOffline) {
                player.Do("sandbox offline on");
            } else {
                // A query may hold what differs from run to run, such as a code.
                const std::string_view needle = Needle(paths[k]);
                const auto nth = std::count_if(paths.begin(), paths.begin() + static_cast<long>(k) + 1,
                                               [&](const std::string& path) { return path.contains(needle); });
                player.Do(Format("sandbox fail {0} path {1} nth {2}", fault, needle, nth));
            }
            flow.run(player);
            if (!isOffline) EXPECT_FALSE(player.GetSandbox().faults.Pending()) << "The request did not go out.";
            player.Do("sandbox fail off\nsandbox offline off");
            player.Wait(aMinute);
            Settle(player);

            const Balances after = Read(player);
            EXPECT_EQ(after.user, before.user);
            EXPECT_TRUE(IsAllOrNothing(flow, before, after)) << before.sats << " became " << after.sats;
            EXPECT_LE(Paying(player, flow), paying);
            const Json state = player.State();
            EXPECT_EQ(state["satsShown"], state["satsLedger"]);

            // Once more without a fault, unless it is done for good: it works, and once.
            const bool isOver = !flow.repeatedSats && flow.isDone(before, after);
            if (!isOver) {
                flow.run(player);
                Settle(player);
            }
            const Balances again = Read(player);
            EXPECT_EQ(again.user, before.user);
            if (flow.repeatedSats) {
                EXPECT_EQ(again.sats, after.sats + *flow.repeatedSats) << "The flow did not work once more.";
            } else {
                EXPECT_TRUE(flow.isDone(before, again)) << "The flow did not work once more.";
            }
            WriteFileAtomically(outcome, Json{{"user", again.user}, {"sats", again.sats}}.dump());
        });
        const Json expected = Json::parse(ReadFile(outcome));
        test::Launch([&] {
            TestPlayer player({flow.setting});
            player.RefreshBalances();
            const Balances restarted = Read(player);
            EXPECT_EQ(restarted.user, expected["user"].get<std::string>())
                << "After the restart the token leads elsewhere.";
            EXPECT_EQ(restarted.sats, expected["sats"].get<double>());
            const Json state = player.State();
            EXPECT_EQ(state["satsShown"], state["satsLedger"]);
        });
        ++failed;
    }
    std::cout << flow.name << " with " << fault << ": " << failed << " failed requests\n";
}

}  // namespace
}  // namespace sw

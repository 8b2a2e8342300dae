// Each request of each money flow fails in turn (of a run of the same request sent again and again, the first and the
// last), in each way that the sandbox fails one or with the game killed while the server holds it, and each time from
// the same saved start. Whatever the moment, the ledger moves by all or nothing (a flow of several payments that each
// stand alone, by whole ones), nothing that pays goes out twice, the wallet shows what the ledger holds, the player
// keeps the account, and the flow then works once: also after a restart.
#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <span>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/files.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/random.h"
#include "base/task.h"
#include "game/global_vars.h"
#include "game/reward_screen.h"
#include "game/wheel/sector.h"
#include "game/wheel/wheel_controller.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/api/user_api.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/app/game_run.h"
#include "support/engine/screenshot.h"
#include "support/engine_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Sandbox::Currency;
using test::TestPlayer;

/// How long after a flow a late retry would have gone out, and a payment whose answer was lost been judged: once its
/// request has timed out and then could still have landed for a while, and once more a while after, as the history
/// may show it late.
constexpr double settledSeconds = ZBD::Utils::requestTimeoutSeconds + 2 * ZBD::OwedRewards::settleSeconds + 6;

/// The sandbox's second player, whose code is "FRIEND01".
constexpr auto seededFriend = "sandbox-friend";

struct Balances {
    std::string user;
    double sats = 0;
    double orv = 0;
    /// Who referred the player.
    std::string referrer;
    /// The ORV of the sandbox's seeded second player, whose code a player may apply.
    double friendOrv = 0;
    bool isGuest = true;
    bool isLinked = false;
};

Json ToJson(const Balances& balances) {
    return {{"user", balances.user},
            {"sats", balances.sats},
            {"orv", balances.orv},
            {"referrer", balances.referrer},
            {"friendOrv", balances.friendOrv}};
}

Balances FromJson(const Json& json) {
    return {.user = json["user"],
            .sats = json["sats"],
            .orv = json["orv"],
            .referrer = json["referrer"],
            .friendOrv = json["friendOrv"]};
}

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
    /// For a flow of several payments that each stand alone: whether it has done a part of its work, each part once.
    bool (*isPartlyDone)(const Balances& before, const Balances& after) = nullptr;
    /// The ways to fail its requests, where fewer than all of them tell.
    std::span<const char* const> faults = {};
    /// Its sats are owed from before its first failed request: they are paid, also after a kill. Its payments carry
    /// their own ids, so one asked again pays nothing more and `paying` is not counted.
    bool isOwed = false;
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
    const std::string referrer =
        servers.db.Text("SELECT coalesce(max(referrer), '') FROM referrals WHERE user = ?", user);
    // The consumer score's milestones pay with the minutes of play, whatever a flow did.
    double milestones = 0;
    for (const Json& line : servers.ledger.History(user, Currency::Sats)) {
        if (line["message"] == "Consumer score milestone") milestones += line["amount"].get<double>();
    }
    return {.user = user,
            .sats = servers.ledger.Balance(user) - milestones,
            .orv = servers.ledger.Balance(user, Currency::Orv),
            .referrer = referrer,
            .friendOrv = servers.ledger.Balance(seededFriend, Currency::Orv),
            .isGuest = servers.accounts.IsGuest(user),
            .isLinked = isLinked};
}

/// Makes the next spins land on the sector that `pick` chooses by its coins.
void RigWheel(const auto& pick) {
    const auto wheel = Game::WheelController::GameWheel();
    const auto sectors = wheel->Object().GetComponentsInChildren<Game::Sector>();
    const auto sector = pick(sectors, std::less{}, [](const auto& each) { return each->Coins(); });
    wheel->simulate = true;
    wheel->simPos = static_cast<int>(sector - sectors.begin());
}

void PlayJackpot(TestPlayer& player) {
    RigWheel(std::ranges::max_element);
    player.Do("rounds 1\nwait 3");
}

/// A seed whose first `count` draws all come out at most `share`: whichever of them a roll takes, it falls below.
std::uint64_t SeedBelow(float share, int count) {
    for (std::uint64_t seed = 0;; ++seed) {
        RandomGenerator generator(seed);
        int below = 0;
        while (below < count && generator.Value() <= share) ++below;
        if (below == count) return seed;
    }
}

/// Wins the smallest prize and collects it, with the one chance in ten that the claim pays sats made certain: the
/// wheel draws once a frame, so the frames of the tap take a few draws before the claim's.
void PlayClaim(TestPlayer& player) {
    static const std::uint64_t seed = SeedBelow(0.1f, 6);
    RigWheel(std::ranges::min_element);
    player.Charge();
    TapThrough(player, {"SpinButton", "AdCloseButton"}, [&] { return CanTap(player, "CollectButton"); });
    Random::Seed(seed);
    player.Do("tap CollectButton\nwait 3");
    player.GetGame().ClearTheWay();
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

/// Opens the home as a member does: the rewards button, then the home's item of the navigation bar.
void OpenHome(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap \"Home\"\nwait 2");
}

/// Scrolls the open window down in short strokes, each held still before it ends, until `name` can be tapped.
void ScrollTo(TestPlayer& player, std::string_view name) {
    for (int stroke = 0; stroke < 24 && !CanTap(player, name); ++stroke) {
        player.Do("drag 0.5 0.4 0.5 0.55 0.5 0.55\nwait 0.3");
    }
}

/// The home's tour for a player who holds ORV, which shows until it is taken and would cover the home: through to
/// the wheel, where it ends.
void TakeHomeTour(TestPlayer& player) {
    player.Grant("5 orv");
    OpenHome(player);
    for (int step = 0; step < 60 && !CanTap(player, "TourOpenWheel"); ++step) {
        for (const std::string_view name : {"TourCollect", "TourNext"}) {
            if (CanTap(player, name)) player.Tap(Target::Named(std::string(name)));
        }
        player.Wait(0.5);
    }
    player.Do("tap TourOpenWheel\nwait 2");
    player.GetGame().GoBack();
}

/// One tap on "Claim Rewards!", which claims every waiting day at once.
void ClaimAllDays(TestPlayer& player) {
    OpenHome(player);
    ScrollTo(player, "ClaimAll");
    if (CanTap(player, "ClaimAll")) player.Do("tap ClaimAll\nwait 3");
}

/// Submits the seeded friend's code in the referral window, in place of whatever the field kept.
void ApplyFriendsCode(TestPlayer& player) {
    player.Do("tap RewardsButton\nwait 1\ntap \"Invite\"\nwait 2");
    if (CanTap(player, "IntroSkip")) player.Do("tap IntroSkip\nwait 1");
    ScrollTo(player, "Input");
    player.Do("tap Input\nkey end");
    for (int i = 0; i < 16; ++i) player.Do("key backspace");
    player.Do("type FRIEND01\nkey enter\nwait 3");
}

/// The home's video, watched to its reward.
void WatchHomeVideo(TestPlayer& player) {
    OpenHome(player);
    ScrollTo(player, "WatchVideo");
    player.Do("tap WatchVideo");
    player.WatchVideo();
    player.Do("wait 2");
}

/// Up to the tap of a paid spin of the rewards wheel, which wins 50 sats for 100 ORV.
void OpenWheelForOrv(TestPlayer& player) {
    player.Do("sandbox spinwheel_free_spins 0\nsandbox spinwheel_win 50");
    OpenHome(player);
    ScrollTo(player, "OpenSpinWheel");
    player.Do("tap OpenSpinWheel\nwait 2");
    // The win of the spin before stays on show until it is collected.
    if (CanTap(player, "Collect")) player.Do("tap Collect\nwait 1");
}

/// The wheel's first-time tour, which ends with a free spin; or that free spin alone, once the tour has been seen.
void TakeWheelTour(TestPlayer& player) {
    OpenHome(player);
    ScrollTo(player, "OpenSpinWheel");
    player.Do("tap OpenSpinWheel\nwait 2");
    if (CanTap(player, "WheelTourSpin")) {
        player.Do("tap WheelTourSpin\nwait 10");
    } else if (CanTap(player, "WheelSpinButton")) {
        // A tour seen before stays away, and the day's free spin is the wheel's own.
        player.Do("tap WheelSpinButton\nwait 10");
    }
    player.GetGame().GoBack();
}

void SpinForOrv(TestPlayer& player) {
    OpenWheelForOrv(player);
    player.Do("tap WheelSpinButton\nwait 10");
}

void SignInAndBack(TestPlayer& player) {
    SignIn(player);
    player.GetGame().GoBack();
}

void SignInAndLink(TestPlayer& player) {
    SignInAndBack(player);
    LinkOnPage(player);
    player.GetGame().GoBack();
}

/// Whether the balances moved by exactly these amounts, with the referral as it was.
bool Moves(const Balances& before, const Balances& after, double sats, double orv = 0) {
    return after.sats == before.sats + sats && after.orv == before.orv + orv && after.referrer == before.referrer &&
           after.friendOrv == before.friendOrv;
}

/// A cash-out takes all the sats, within the allowance.
bool TakesAll(const Balances& before, const Balances& after) {
    return before.sats > 0 && Moves(before, after, -before.sats);
}

bool Adds(double sats, const Balances& before, const Balances& after) {
    return Moves(before, after, sats);
}

/// The sandbox's rewards of the three waiting days: 10, 20 and 30 ORV for their places in the run.
constexpr double streakOrv = 60;
constexpr double streakStep = 10;

/// The requests that tell for the home's flows: a failure before or after the server acts, a lost and a garbled
/// answer, and a kill on either side of the server's work.
const char* const homeFaults[] = {"status 500", "delay 65", "drop-after", "garbage", "kill-before", "kill-after"};

const Flow flows[] = {
    // The main game's sats: stored with the win's money, and then paid.
    {.name = "Claim",
     .setting = "sandbox.region=supported",
     .prepare = [](TestPlayer&) {},
     .run = PlayClaim,
     .paths = {"limited-achievement"},
     .isDone = [](const Balances& before, const Balances& after) { return Adds(3, before, after); },
     .repeatedSats = 3,
     .isOwed = true},
    {.name = "Jackpot",
     .setting = "sandbox.region=supported",
     .prepare = [](TestPlayer&) {},
     .run = PlayJackpot,
     .paths = {"limited-achievement"},
     .isDone = [](const Balances& before, const Balances& after) { return Adds(8, before, after); },
     .repeatedSats = 8,
     .isOwed = true},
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
    // One ORV buys two sats.
    {"Exchange",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("50 orv"); },
     ExchangeOne,
     {"currency/exchange"},
     "currency/exchange",
     [](const Balances& before, const Balances& after) { return Moves(before, after, 2, -1); },
     2},
    {"SignIn",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("20 sats"); },
     SignIn,
     {"/api/v1/users/code", "/api/v1/wallet/", "/api/v1/auth/", "/api/web3/login", "/game-login"},
     "/api/web3/login",
     [](const Balances& before, const Balances& after) { return !after.isGuest && Moves(before, after, 0); }},
    {"Link",
     "sandbox.region=supported",
     [](TestPlayer& player) { player.Grant("20 sats"); },
     LinkOnPage,
     {"/link", "summary"},
     "/link",
     [](const Balances& before, const Balances& after) { return after.isLinked && Moves(before, after, 0); }},
    // The home's flows, for a member who has signed in. Three days wait: two before today, and today.
    {.name = "StreakClaimAll",
     .setting = "sandbox.region=supported",
     .prepare =
         [](TestPlayer& player) {
             SignInAndBack(player);
             TakeHomeTour(player);
             player.Do("sandbox checked_in 2");
         },
     .run = ClaimAllDays,
     .paths = {"/daily-rewards/claim"},
     .paying = "/daily-rewards/claim",
     .isDone = [](const Balances& before, const Balances& after) { return Moves(before, after, 0, streakOrv); },
     .isPartlyDone =
         [](const Balances& before, const Balances& after) {
             const double orv = after.orv - before.orv;
             return orv >= 0 && orv <= streakOrv && std::fmod(orv, streakStep) == 0 && Moves(before, after, 0, orv);
         },
     .faults = homeFaults},
    // The seeded friend's code; the first code that a player applies pays its owner 25 ORV.
    {.name = "ApplyCode",
     .setting = "sandbox.region=supported",
     .prepare = SignInAndBack,
     .run = ApplyFriendsCode,
     .paths = {"/referral/apply"},
     .paying = "/referral/apply",
     .isDone =
         [](const Balances& before, const Balances& after) {
             return before.referrer.empty() && after.referrer == seededFriend && after.sats == before.sats &&
                    after.orv == before.orv && after.friendOrv == before.friendOrv + 25;
         },
     .faults = homeFaults},
    // Unlinked, the client posts the encrypted proof of the viewing, and the platform credits it.
    {.name = "VideoUnlinked",
     .setting = "sandbox.region=unsupported",
     .prepare = SignInAndBack,
     .run = WatchHomeVideo,
     .paths = {"/currency/rv"},
     .isDone = [](const Balances& before, const Balances& after) { return Adds(2, before, after); },
     .repeatedSats = 2,
     .faults = homeFaults,
     .isOwed = true},
    // Linked, the client pays through the payment service.
    {.name = "VideoLinked",
     .setting = "sandbox.region=supported",
     .prepare = SignInAndLink,
     .run = WatchHomeVideo,
     .paths = {"limited-achievement"},
     .isDone = [](const Balances& before, const Balances& after) { return Adds(2, before, after); },
     .repeatedSats = 2,
     .faults = homeFaults,
     .isOwed = true},
    // A linked member's paid spin: the platform takes the ORV, and the client pays the win.
    {.name = "SpinLinked",
     .setting = "sandbox.region=supported",
     .prepare =
         [](TestPlayer& player) {
             SignInAndLink(player);
             TakeHomeTour(player);
             TakeWheelTour(player);
             player.Grant("300 orv");
         },
     .run = SpinForOrv,
     .paths = {"/spinwheel/spin", "/spinwheel/history", "limited-achievement"},
     .isDone = [](const Balances& before, const Balances& after) { return Moves(before, after, 50, -100); },
     .repeatedSats = 50,
     .faults = homeFaults},
};

// A delay of 65 s outlasts every client's time-out. The kills end the game while the server has the request: before
// it acts, and once it has acted and before the answer is read.
const char* const faults[] = {"refuse", "status 500", "delay 65", "drop-before", "drop-after", "garbage",
                              "cut",    "stall",      "offline",  "kill-before", "kill-after"};

struct Kill {
    /// The sandbox's fault that holds the request while the game is killed.
    std::string_view fault;
    bool isAfterActing = false;
};

std::optional<Kill> KillOf(std::string_view fault) {
    if (fault == "kill-before") return Kill{"hang", false};
    if (fault == "kill-after") return Kill{"stall", true};
    return {};
}

/// Kills this program at the first frame at which `isTime`.
Task<> KillWhen(std::function<bool()> isTime) {
    co_await WaitUntil(std::move(isTime));
    std::fflush(nullptr);
    kill(getpid(), SIGKILL);
}

/// Like `test::Launch`, for a start that ends by SIGKILL.
void LaunchUntilKilled(FunctionRef<void()> session) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        EXPECT_TRUE(Guarded(session));
        ADD_FAILURE() << "The game outlived the request.";
        std::fflush(nullptr);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The game was not killed.";
}

/// The flow's setting, with ads that pay no ORV: the ORV then tells too.
std::vector<std::string> Settings(const Flow& flow) {
    return {flow.setting, "sandbox.ad_revenue=0", "sandbox.banner_revenue=0"};
}

/// Whether the money moved as one whole run of the flow, or not at all, or by whole parts of a flow made of them.
bool IsAllOrNothing(const Flow& flow, const Balances& before, const Balances& after) {
    return Moves(before, after, 0) || flow.isDone(before, after) ||
           (flow.isPartlyDone && flow.isPartlyDone(before, after));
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

/// What a flow sends without a fault, from the start that all of its cases share.
struct Recording {
    /// The requests of the flow, in order.
    std::vector<std::string> paths;
    /// How many of them pay.
    int paying = 0;
    /// The indices in `paths` of those to fail in turn.
    std::vector<std::size_t> failed;
};

/// The requests of the flow among all that went out, in order: every one but those in the middle of a run of the same
/// request sent one right after another, which fail as the run's first and last do (a repeated refresh). A request of
/// another step between two makes them two runs, since the step that sends each may take its failure otherwise.
Recording RecordingOf(const Flow& flow, const std::vector<Sandbox::RequestEntry>& requests) {
    Recording recording;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string& path = requests[i].path;
        if (!IsFailed(flow, path)) continue;
        const bool sameBefore = i > 0 && requests[i - 1].path == path;
        const bool sameAfter = i + 1 < requests.size() && requests[i + 1].path == path;
        if (!sameBefore || !sameAfter) recording.failed.push_back(recording.paths.size());
        recording.paths.push_back(path);
    }
    return recording;
}

/// The first case of a flow saves its start and runs it once without a fault; the others, which ctest runs as programs
/// of their own and perhaps at the same time, wait for that and take the same. A rebuilt test program, or a changed
/// asset, starts over.
class SharedStart {
public:
    explicit SharedStart(const Flow& flow)
        : program(fs::read_symlink("/proc/self/exe")), folder(program.parent_path() / "every_fault" / flow.name) {
        fs::create_directories(folder);
        lock = FileDescriptor(open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600));
        if (!lock || flock(lock.Get(), LOCK_EX) != 0) throw IoError("Cannot lock " + folder.string() + ".");
    }

    fs::path Start() const { return folder / "start"; }

    std::optional<Recording> Find() const {
        const fs::path file = folder / "recorded.json";
        if (!fs::exists(file)) return {};
        const Json recorded = Json::parse(ReadFile(file));
        if (recorded["program"] != Stamp()) return {};
        return Recording{recorded["paths"], recorded["paying"], recorded["failed"]};
    }

    void Keep(const Recording& recording) const {
        WriteFileAtomically(folder / "recorded.json", Json{{"program", Stamp()},
                                                           {"paths", recording.paths},
                                                           {"paying", recording.paying},
                                                           {"failed", recording.failed}}
                                                          .dump());
    }

private:
    /// Changes with the program and with each of the assets that it reads.
    std::string Stamp() const {
        std::string times = std::to_string(fs::last_write_time(program).time_since_epoch().count());
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(
                 program.parent_path() / "assets", fs::directory_options::follow_directory_symlink)) {
            if (!entry.is_regular_file()) continue;
            times += Format("\n{0} {1} {2}", entry.path().string(), entry.last_write_time().time_since_epoch().count(),
                            entry.file_size());
        }
        return std::to_string(std::hash<std::string>{}(times));
    }

    fs::path program;
    fs::path folder;
    FileDescriptor lock;
};

class EveryFault : public testing::TestWithParam<std::tuple<Flow, const char*>> {
protected:
    const fs::path outcome = test::DataFolder().parent_path() / "outcome.json";

    static void Restore(const fs::path& start) {
        fs::remove_all(test::DataFolder());
        fs::copy(start, test::DataFolder(), fs::copy_options::recursive);
    }

    /// Puts the start that the flow's cases share in the data folder, saving it first when there is none yet.
    void RestoreSharedStart(const Flow& flow) {
        const fs::path start = test::DataFolder().parent_path() / "start";
        {
            const SharedStart shared(flow);
            if (!shared.Find()) Record(flow, shared);
            if (HasFailure()) return;
            fs::copy(shared.Start(), start, fs::copy_options::recursive);
        }
        Restore(start);
    }

    /// Saves the start in `shared` and runs the flow from it without a fault.
    void Record(const Flow& flow, const SharedStart& shared) {
        fs::remove_all(test::DataFolder());
        fs::remove_all(shared.Start());
        test::Launch([&] {
            TestPlayer player(Settings(flow));
            player.Do("rounds 1");
            flow.prepare(player);
        });
        fs::copy(test::DataFolder(), shared.Start(), fs::copy_options::recursive);

        const fs::path recorded = test::DataFolder().parent_path() / "recorded.json";
        test::Launch([&] {
            TestPlayer player(Settings(flow));
            const Balances before = Read(player);
            player.GetSandbox().journal.Clear();
            flow.run(player);
            // Those of the flow, not of the balances' refresh after it.
            const Recording recording = RecordingOf(flow, player.GetSandbox().journal.Requests());
            Settle(player);
            ASSERT_TRUE(flow.isDone(before, Read(player))) << "Without a fault the flow did not work.";
            WriteFileAtomically(
                recorded,
                Json{{"paths", recording.paths}, {"paying", Paying(player, flow)}, {"failed", recording.failed}}
                    .dump());
        });
        if (HasFailure()) return;
        const Json plain = Json::parse(ReadFile(recorded));
        shared.Keep({plain["paths"], plain["paying"], plain["failed"]});
    }
};

std::string CaseName(const testing::TestParamInfo<EveryFault::ParamType>& info) {
    std::string fault = std::get<1>(info.param);
    std::erase_if(fault, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return std::string(std::get<0>(info.param).name) + "_" + fault;
}

/// Each flow with each of its faults.
std::vector<std::tuple<Flow, const char*>> Cases() {
    std::vector<std::tuple<Flow, const char*>> cases;
    for (const Flow& flow : flows) {
        for (const char* fault : flow.faults.empty() ? std::span<const char* const>(faults) : flow.faults) {
            cases.emplace_back(flow, fault);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Flows, EveryFault, testing::ValuesIn(Cases()), CaseName);

TEST_P(EveryFault, OfEachRequestMovesAllOrNothingAndPaysOnce) {
    const auto& [flow, fault] = GetParam();
    const bool isOffline = std::string_view(fault) == "offline";
    const std::optional<Kill> killing = KillOf(fault);
    const fs::path start = test::DataFolder().parent_path() / "start";
    Recording recording;
    {
        const SharedStart shared(flow);
        if (!shared.Find()) Record(flow, shared);
        ASSERT_FALSE(HasFailure());
        recording = shared.Find().value();
        // A copy of its own, which no later recording can change under it.
        fs::copy(shared.Start(), start, fs::copy_options::recursive);
    }
    const std::vector<std::string>& paths = recording.paths;
    const int paying = recording.paying;
    ASSERT_FALSE(paths.empty());

    int failed = 0;
    const std::vector<std::size_t> inTurn = isOffline ? std::vector<std::size_t>{0} : recording.failed;
    for (const std::size_t k : inTurn) {
        if (HasFailure()) break;
        SCOPED_TRACE(isOffline ? "offline" : Format("request {0}: {1}", k + 1, paths[k]));
        Restore(start);
        // A query may hold what differs from run to run, such as a code.
        const std::string_view needle = Needle(paths[k]);
        const auto nth = std::count_if(paths.begin(), paths.begin() + static_cast<long>(k) + 1,
                                       [&](const std::string& path) { return path.contains(needle); });
        const fs::path startFile = test::DataFolder().parent_path() / "before.json";
        const auto checkAfter = [&](TestPlayer& player, const Balances& before, int payingBefore) {
            player.Do("sandbox fail off\nsandbox offline off");
            player.FastForward(settledSeconds);
            // The clock of each launch starts at the same time, so that a payment of the run before counts as sent
            // just now, and waits as long again.
            (void)player.WaitUntil([] { return ZBD::OwedRewards::List().empty(); }, settledSeconds);
            Settle(player);

            const Balances after = Read(player);
            EXPECT_EQ(after.user, before.user);
            if (flow.isOwed) {
                EXPECT_TRUE(flow.isDone(before, after)) << ToJson(before) << " became " << ToJson(after);
            } else {
                EXPECT_TRUE(IsAllOrNothing(flow, before, after)) << ToJson(before) << " became " << ToJson(after);
            }
            if (!flow.paying.empty()) EXPECT_LE(payingBefore + Paying(player, flow), paying);
            const Json state = player.State();
            EXPECT_EQ(state["satsShown"], state["satsLedger"]);
            EXPECT_EQ(TindraWeb3SDK::CurrencyManager::Instance()->GetBalanceForCurrency("2"), after.orv);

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
            WriteFileAtomically(outcome, ToJson(again).dump());
        };
        if (killing) {
            LaunchUntilKilled([&] {
                TestPlayer player(Settings(flow));
                const Balances before = Read(player);
                WriteFileAtomically(startFile, ToJson(before).dump());
                Sandbox::Sandbox& sandbox = player.GetSandbox();
                sandbox.journal.Clear();
                player.Do(Format("sandbox fail {0} path {1} nth {2}", killing->fault, needle, nth));
                const Task<> killer =
                    killing->isAfterActing
                        ? KillWhen([&] { return std::ssize(sandbox.journal.Requests(needle)) >= nth; })
                        : KillWhen([&] { return !sandbox.faults.Pending(); });
                flow.run(player);
            });
            // What went out before the kill, the restart's journal lacks.
            const auto payingBefore =
                std::count_if(paths.begin(), paths.begin() + static_cast<long>(k) + 1,
                              [&](const std::string& path) { return path.contains(flow.paying); });
            test::Launch([&] {
                TestPlayer player(Settings(flow));
                const Balances before = FromJson(Json::parse(ReadFile(startFile)));
                // A new journal: a request left over from before the kill may go out during the start.
                checkAfter(player, before, static_cast<int>(payingBefore));
            });
        } else {
            test::Launch([&] {
                TestPlayer player(Settings(flow));
                const Balances before = Read(player);
                player.GetSandbox().journal.Clear();
                player.Do(isOffline ? "sandbox offline on"
                                    : Format("sandbox fail {0} path {1} nth {2}", fault, needle, nth));
                flow.run(player);
                if (!isOffline) EXPECT_FALSE(player.GetSandbox().faults.Pending()) << "The request did not go out.";
                checkAfter(player, before, 0);
            });
        }
        const Balances expected = FromJson(Json::parse(ReadFile(outcome)));
        test::Launch([&] {
            TestPlayer player(Settings(flow));
            player.RefreshBalances();
            const Balances restarted = Read(player);
            EXPECT_EQ(restarted.user, expected.user) << "After the restart the token leads elsewhere.";
            EXPECT_EQ(ToJson(restarted), ToJson(expected));
            const Json state = player.State();
            EXPECT_EQ(state["satsShown"], state["satsLedger"]);
        });
        ++failed;
    }
    std::cout << flow.name << " with " << fault << ": " << failed << " of " << paths.size() << " requests failed\n";
}

/// What happens to a linked member's paid spin after its tap: a kill, or a failed payment followed at once by another
/// action that moves the sats.
struct Disturbance {
    const char* name;
    int win;
    /// Real seconds after the tap.
    std::optional<double> killAfter;
    /// Of the win's first payment request.
    const char* fault = nullptr;
    void (*act)(TestPlayer&) = nullptr;
    double moves = 0;
    double orvMoves = -100;
    /// With a payment service that pays every request, whatever its id, at every start.
    bool isUnkeyed = false;
    /// With a platform whose history shows no request ids, at every start.
    bool hidesKeys = false;
    /// Of the history's first read after the tap: the one that the payment needs before it goes.
    const char* historyFault = nullptr;
    /// That read finds the history empty, as it is for an account's first payment.
    bool isHistoryFirstEmpty = false;
    /// Killed once `act` is done.
    bool isKilledAfterActing = false;
    /// The starts after it have a payment service that pays an id once, and says so.
    bool honoursIdsAfter = false;
    /// The starts after it have a payment service that pays every request, whatever its id.
    bool ignoresIdsAfter = false;
    /// Seconds by which the device's clock moves between the run and the starts after it.
    double clockShift = 0;
    /// The win's payment requests of the start after, where they tell.
    std::optional<int> sentAfter = {};
    /// Seconds into the start after for which the history does not show the win yet.
    double winHiddenAfter = 0;
};

/// Entries of another game or device, which fill more than two pages of the history.
void BusyHistory(TestPlayer& player) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    for (int entry = 0; entry < 120; ++entry)
        servers.ledger.Grant(servers.accounts.Player(), 1, Currency::Sats, "Other");
}

void StopHonouringIds(TestPlayer& player) {
    player.Do("sandbox payment_request_ids off");
}

/// Another paid spin, for 20 sats, whose win reaches the ledger within seconds while the first one's waits.
void SpinAgainForTwenty(TestPlayer& player) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    const std::string user = servers.accounts.UserOfToken(TindraWeb3SDK::UserAPI::AccessToken());
    const double before = servers.ledger.Balance(user);
    player.Do("wait 8");
    if (CanTap(player, "Collect")) player.Do("tap Collect\nwait 1");
    player.Do("sandbox spinwheel_win 20\ntap WheelSpinButton");
    const double tapped = Clock::RealTime();
    ASSERT_TRUE(player.WaitUntil([&] { return servers.ledger.Balance(user) == before + 20; }, 60));
    EXPECT_LT(Clock::RealTime() - tapped, 15) << "The second win waited for the first.";
}

void LockThirty(TestPlayer& player) {
    const auto lock = TindraWeb3SDK::LockSats::JarsManager::Instance()->StakeAsync(30, "2");
    ASSERT_TRUE(player.WaitUntil([&] { return lock.IsDone(); }, 30));
    ASSERT_TRUE(lock.Result());
}

/// 50 entries of another game after the win's, so that the win's heads the second page of the history; while the
/// first page is read, the newest of them leaves the history, as a platform that drops a pending line would, which
/// moves the win's entry up onto the page already read. Judged in this run.
void EntryLeavesBetweenPages(TestPlayer& player) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    for (int entry = 0; entry < 50; ++entry)
        servers.ledger.Grant(servers.accounts.Player(), 1, Currency::Sats, "Other");
    const std::vector<std::string> entries = test::ActivityEntries(servers);
    const std::vector<std::string> secondPage(entries.begin() + std::min<std::ptrdiff_t>(51, std::ssize(entries)),
                                              entries.begin() + std::min<std::ptrdiff_t>(101, std::ssize(entries)));
    player.Do(Format("sandbox fail status 200 path page=2 nth 1 body {0}",
                     test::ActivityAnswer(secondPage, 2, static_cast<int>(entries.size()) - 1)));
    player.Do(Format("wait {0}", settledSeconds));
}

/// Every read of the history shows the win's entry written a little otherwise than the service writes it, and without
/// its key. Judged in this run.
void WinWrittenOtherwise(TestPlayer& player) {
    std::vector<std::string> entries = test::ActivityEntries(player.GetSandbox().GetServers());
    Json win = Json::parse(entries.at(0));
    win["type"] = "reward";
    win["metadata"]["message"] = "game reward";
    entries[0] = win.dump();
    player.Do("sandbox fail status 200 path /currency/activity body " +
              test::ActivityAnswer(entries, 1, static_cast<int>(entries.size())));
    player.Do(Format("wait {0}", settledSeconds));
    player.Do("sandbox fail off");
}

/// Serves every read of the history as `entries`, on pages of 50 whose pagination counts `total` entries (all of
/// them where it is not given).
void ServeHistory(TestPlayer& player, const std::vector<std::string>& entries, std::optional<int> total = {}) {
    const auto count = static_cast<std::ptrdiff_t>(entries.size());
    for (std::ptrdiff_t first = 0, page = 1; first == 0 || first < count; first += 50, ++page) {
        const std::vector<std::string> entriesOfPage(entries.begin() + first,
                                                     entries.begin() + std::min<std::ptrdiff_t>(first + 50, count));
        player.Do(Format(
            "sandbox fail status 200 path {0} body {1}",
            page == 1 ? std::string("/currency/activity") : Format("page={0}", page),
            test::ActivityAnswer(entriesOfPage, static_cast<int>(page), total.value_or(static_cast<int>(count)))));
    }
}

/// The history as the platform writes it, once the win's payment has reached the ledger; the win's entry first.
std::vector<std::string> HistoryWithTheWin(TestPlayer& player, bool withKeys) {
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            const std::vector<Json> lines = servers.ledger.History(servers.accounts.Player(), Currency::Sats);
            return !lines.empty() && lines.front()["message"] == "Game reward";
        },
        20));
    return test::ActivityEntries(servers, withKeys);
}

/// Every read of the history shows it with the win's entry changed by `change`, until the win has been judged in this
/// run; then the history is itself again.
void ServeWinAs(TestPlayer& player, bool withKeys, void (*change)(Json& win)) {
    std::vector<std::string> entries = HistoryWithTheWin(player, withKeys);
    Json win = Json::parse(entries.at(0));
    change(win);
    entries[0] = win.dump();
    ServeHistory(player, entries);
    player.Do(Format("wait {0}", settledSeconds));
    player.Do("sandbox fail off");
}

/// 60 entries of another game after the win's, on pages that each say that the history is one page of 50, until the
/// win has been judged in this run.
void EndClaimedAfterAFullPage(TestPlayer& player, bool withKeys) {
    (void)HistoryWithTheWin(player, withKeys);
    Sandbox::Servers& servers = player.GetSandbox().GetServers();
    for (int entry = 0; entry < 60; ++entry) {
        servers.ledger.Grant(servers.accounts.Player(), 1, Currency::Sats, "Other");
    }
    ServeHistory(player, test::ActivityEntries(servers, withKeys), 50);
    player.Do(Format("wait {0}", settledSeconds));
    player.Do("sandbox fail off");
}

/// The win's entry listed one place below the newest entry before its request, as a platform does that orders entries
/// by a creation time of whole seconds, until the win has been judged in this run.
void ListedBelowTheKeptEntry(TestPlayer& player, bool withKeys) {
    std::vector<std::string> entries = HistoryWithTheWin(player, withKeys);
    ASSERT_GE(entries.size(), 2u) << "No entry came before the win's.";
    std::swap(entries[0], entries[1]);
    ServeHistory(player, entries);
    player.Do(Format("wait {0}", settledSeconds));
    player.Do("sandbox fail off");
}

/// The history shows the win's entry only `seconds` after its payment, as a platform that writes it behind.
void ShownLate(TestPlayer& player, double seconds) {
    std::vector<std::string> entries = HistoryWithTheWin(player, false);
    entries.erase(entries.begin());
    ServeHistory(player, entries);
    player.Do(Format("wait {0}", seconds));
    player.Do("sandbox fail off");
    player.Do(Format("wait {0}", settledSeconds));
}

const Disturbance disturbances[] = {
    {"Killed1s", 50, 1},
    {"Killed3s", 50, 3},
    {"Killed5s", 50, 5},
    {"LostAnswerThenJarLock", 50, {}, "drop-after", LockThirty, -30},
    {"DroppedThenOfferClaim",
     20,
     {},
     "drop-before",
     [](TestPlayer& player) {
         player.Do("sandbox offer_complete 101");
         const Task<bool> claim = TindraWeb3SDK::Offerwall::OfferwallAPI::ClaimOfferAsync(101);
         ASSERT_TRUE(player.WaitUntil([&] { return claim.IsDone(); }, 30));
         ASSERT_TRUE(claim.Result());
     },
     25},
    // Of a service that ignores ids, the history tells: the payment that never arrived is sent again, and the one that
    // arrived, not.
    // With a gift of 50 sats that lands meanwhile, to lock from, which is no sign of the win.
    {.name = "UnkeyedDroppedThenJarLock",
     .win = 50,
     .fault = "drop-before",
     .act =
         [](TestPlayer& player) {
             player.Grant("50 sats");
             LockThirty(player);
         },
     .moves = 20,
     .isUnkeyed = true,
     .sentAfter = 1},
    {.name = "UnkeyedLostAnswerThenKilled",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    // Asked again under its id, it would be paid twice: the service did not keep the id when it paid.
    {.name = "UnkeyedLostAnswerThenKilledThenIdsHonoured",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .isKilledAfterActing = true,
     .honoursIdsAfter = true,
     .sentAfter = 0},
    // Where the history shows no request ids, its entries since the one read before the request tell.
    {.name = "NoKeysLostAnswerThenKilled",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    {.name = "NoKeysStalledThenKilled",
     .win = 50,
     .fault = "stall",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    {.name = "NoKeysAnsweredLateThenKilled",
     .win = 50,
     .fault = "delay 20",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    // The win waits, unsent, until the history can be read, and then goes.
    {.name = "HistoryUnreadThenDropped",
     .win = 50,
     .fault = "drop-before",
     .isUnkeyed = true,
     .historyFault = "status 500",
     .sentAfter = 1},
    {.name = "NoKeysHistoryUnreadThenDropped",
     .win = 50,
     .fault = "drop-before",
     .isUnkeyed = true,
     .hidesKeys = true,
     .historyFault = "status 500",
     .sentAfter = 1},
    {.name = "NoKeysHistoryHungThenDropped",
     .win = 50,
     .fault = "drop-before",
     .isUnkeyed = true,
     .hidesKeys = true,
     .historyFault = "hang",
     .sentAfter = 1},
    // Read back to the entry before the request over more than one page.
    {.name = "DroppedThenBusyHistory",
     .win = 50,
     .fault = "drop-before",
     .act = BusyHistory,
     .moves = 120,
     .isUnkeyed = true,
     .isKilledAfterActing = true,
     .sentAfter = 1},
    {.name = "NoKeysDroppedThenBusyHistory",
     .win = 50,
     .fault = "drop-before",
     .act = BusyHistory,
     .moves = 120,
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 1},
    {.name = "LostAnswerThenBusyHistory",
     .win = 50,
     .fault = "drop-after",
     .act = BusyHistory,
     .moves = 120,
     .isUnkeyed = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenBusyHistory",
     .win = 50,
     .fault = "drop-after",
     .act = BusyHistory,
     .moves = 120,
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 0},
    // One that waits until its request can no longer land holds up no other.
    {.name = "LostAnswerThenAnotherSpin",
     .win = 50,
     .fault = "drop-after",
     .act = SpinAgainForTwenty,
     .moves = 20,
     .orvMoves = -200,
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenAnotherSpin",
     .win = 50,
     .fault = "drop-after",
     .act = SpinAgainForTwenty,
     .moves = 20,
     .orvMoves = -200,
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    // A promise of the service, once made, tells nothing of a request that it may not keep.
    {.name = "LostAnswerThenIdsIgnored", .win = 50, .fault = "drop-after", .act = StopHonouringIds, .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenIdsIgnored",
     .win = 50,
     .fault = "drop-after",
     .act = StopHonouringIds,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "DroppedThenKilledThenIdsIgnored",
     .win = 50,
     .fault = "drop-before",
     .act = [](TestPlayer&) {},
     .isKilledAfterActing = true,
     .ignoresIdsAfter = true,
     .sentAfter = 1},
    {.name = "NoKeysDroppedThenKilledThenIdsIgnored",
     .win = 50,
     .fault = "drop-before",
     .act = [](TestPlayer&) {},
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .ignoresIdsAfter = true,
     .sentAfter = 1},
    // A history that changed between the pages of a walk, or that shows the win otherwise than the service writes it,
    // proves nothing absent: the win waits, and is told by a later walk.
    {.name = "NoKeysLostAnswerThenEntryLeavesBetweenPages",
     .win = 50,
     .fault = "drop-after",
     .act = EntryLeavesBetweenPages,
     .moves = 50,
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenEntryLeavesBetweenPages",
     .win = 50,
     .fault = "drop-after",
     .act = EntryLeavesBetweenPages,
     .moves = 50,
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenWinWrittenOtherwise",
     .win = 50,
     .fault = "drop-after",
     .act = WinWrittenOtherwise,
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenWinWrittenOtherwise",
     .win = 50,
     .fault = "drop-after",
     .act = WinWrittenOtherwise,
     .isUnkeyed = true,
     .sentAfter = 0},
    // A platform that writes its history a little otherwise than the payment service: the win is paid once, or waits
    // while nothing can tell and is paid once the history is itself again.
    {.name = "LostAnswerThenKeyInCapitals",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ServeWinAs(player, true, test::KeyInCapitals); },
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenKeyInBraces",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ServeWinAs(player, true, test::KeyInBraces); },
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenEndClaimedAfterAFullPage",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { EndClaimedAfterAFullPage(player, false); },
     .moves = 60,
     .isUnkeyed = true,
     .hidesKeys = true,
     .isHistoryFirstEmpty = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenEndClaimedAfterAFullPage",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { EndClaimedAfterAFullPage(player, true); },
     .moves = 60,
     .isUnkeyed = true,
     .isHistoryFirstEmpty = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenListedBelowTheKeptEntry",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ListedBelowTheKeptEntry(player, false); },
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenListedBelowTheKeptEntry",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ListedBelowTheKeptEntry(player, true); },
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenAmountAHairOff",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ServeWinAs(player, false, test::AmountAHairOff); },
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenAmountAHairOff",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ServeWinAs(player, true, test::AmountAHairOff); },
     .isUnkeyed = true,
     .sentAfter = 0},
    // A history that shows the win a while after its payment, within the two walks that absence needs.
    {.name = "NoKeysLostAnswerThenShownLate",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ShownLate(player, 100); },
     .isUnkeyed = true,
     .hidesKeys = true,
     .sentAfter = 0},
    {.name = "LostAnswerThenShownLate",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer& player) { ShownLate(player, 100); },
     .isUnkeyed = true,
     .sentAfter = 0},
    {.name = "NoKeysLostAnswerThenKilledThenShownLate",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .hidesKeys = true,
     .isKilledAfterActing = true,
     .sentAfter = 0,
     .winHiddenAfter = 100},
    {.name = "LostAnswerThenKilledThenShownLate",
     .win = 50,
     .fault = "drop-after",
     .act = [](TestPlayer&) {},
     .isUnkeyed = true,
     .isKilledAfterActing = true,
     .sentAfter = 0,
     .winHiddenAfter = 100},
    // Quit with its request unanswered, and the clock set back an hour before the next start: that start's own clock
    // tells when the request can no longer land.
    {.name = "NoKeysDroppedThenQuitThenClockSetBack",
     .win = 50,
     .fault = "drop-before",
     .isUnkeyed = true,
     .hidesKeys = true,
     .clockShift = -3600,
     .sentAfter = 1},
    {.name = "DroppedThenQuitThenClockSetBack",
     .win = 50,
     .fault = "drop-before",
     .isUnkeyed = true,
     .clockShift = -3600,
     .sentAfter = 1},
};

class AfterTheTap : public EveryFault {};

std::vector<std::tuple<Flow, const char*>> DisturbedSpins() {
    std::vector<std::tuple<Flow, const char*>> cases;
    for (const Disturbance& disturbance : disturbances)
        cases.emplace_back(flows[std::size(flows) - 1], disturbance.name);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Spin, AfterTheTap, testing::ValuesIn(DisturbedSpins()), CaseName);

// Whatever befalls it after the tap, a paid spin takes its ORV once and pays its win once, at the latest by the next
// start.
TEST_P(AfterTheTap, APaidSpinStillPaysItsWinOnce) {
    const auto& [flow, name] = GetParam();
    ASSERT_STREQ(flow.name, "SpinLinked");
    const Disturbance& disturbance = *std::ranges::find(disturbances, std::string_view(name), &Disturbance::name);
    RestoreSharedStart(flow);
    ASSERT_FALSE(HasFailure());
    const fs::path startFile = test::DataFolder().parent_path() / "before.json";
    std::vector<std::string> settings = Settings(flow);
    std::vector<std::string> settingsAfter = settings;
    if (disturbance.hidesKeys) {
        settings.emplace_back("sandbox.history_keys=off");
        settingsAfter.emplace_back("sandbox.history_keys=off");
    }
    if (disturbance.isUnkeyed) settings.emplace_back("sandbox.payment_request_ids=off");
    if (!disturbance.honoursIdsAfter) settingsAfter = settings;
    if (disturbance.ignoresIdsAfter) settingsAfter.emplace_back("sandbox.payment_request_ids=off");
    const bool isKilled = disturbance.killAfter || disturbance.isKilledAfterActing;
    const auto session = [&] {
        TestPlayer player(settings);
        WriteFileAtomically(startFile, ToJson(Read(player)).dump());
        OpenWheelForOrv(player);
        player.Do(Format("sandbox spinwheel_win {0}", disturbance.win));
        if (disturbance.fault) player.Do(Format("sandbox fail {0} path limited-achievement nth 1", disturbance.fault));
        if (disturbance.historyFault) {
            player.Do(Format("sandbox fail {0} path /currency/activity nth 1", disturbance.historyFault));
        }
        if (disturbance.isHistoryFirstEmpty) {
            player.Do("sandbox fail status 200 path /currency/activity nth 1 body " + test::ActivityAnswer({}, 1, 0));
        }
        player.Do("tap WheelSpinButton");
        const double tapped = Clock::RealTime();
        const Task<> killer = disturbance.killAfter
                                  ? KillWhen([&] { return Clock::RealTime() >= tapped + *disturbance.killAfter; })
                                  : CompletedTask();
        if (disturbance.act) {
            ASSERT_TRUE(player.WaitUntil(
                [&] { return !player.GetSandbox().journal.Requests("limited-achievement").empty(); }, 20));
            disturbance.act(player);
            if (disturbance.isKilledAfterActing) (void)KillWhen([] { return true; });
        }
        player.Do("wait 20");
    };
    isKilled ? LaunchUntilKilled(session) : test::Launch(session);
    if (disturbance.clockShift != 0) {
        const fs::path clock = test::DataFolder() / "sandbox" / "clock";
        const std::optional<std::int64_t> microseconds = TryParseLong(ReadFile(clock));
        ASSERT_TRUE(microseconds) << "The run kept no clock.";
        WriteFileAtomically(clock,
                            std::to_string(*microseconds + static_cast<std::int64_t>(disturbance.clockShift * 1e6)));
    }
    // Twice: what the first start after decides stays decided.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(Format("restart {0}", restart));
        test::Launch([&] {
            TestPlayer player(settingsAfter);
            const Balances before = FromJson(Json::parse(ReadFile(startFile)));
            if (restart == 1 && disturbance.winHiddenAfter > 0) {
                std::vector<std::string> entries = test::ActivityEntries(player.GetSandbox().GetServers());
                ASSERT_FALSE(entries.empty());
                ASSERT_EQ(Json::parse(entries.front())["metadata"]["message"], "Game reward");
                entries.erase(entries.begin());
                ServeHistory(player, entries);
                player.FastForward(disturbance.winHiddenAfter);
                player.Do("sandbox fail off");
            }
            player.FastForward(settledSeconds);
            Settle(player);
            const Balances after = Read(player);
            EXPECT_TRUE(Moves(before, after, disturbance.win + disturbance.moves, disturbance.orvMoves))
                << ToJson(before) << " became " << ToJson(after);
            const Json state = player.State();
            EXPECT_EQ(state["satsShown"], state["satsLedger"]);
            EXPECT_THAT(ZBD::OwedRewards::List(), testing::IsEmpty()) << "A payment is still owed.";
            if (disturbance.sentAfter) {
                EXPECT_THAT(player.GetSandbox().journal.Requests("limited-achievement"),
                            testing::SizeIs(restart == 1 ? *disturbance.sentAfter : 0));
            }
        });
    }
}

/// What holds a linked member's 500-sat win on the paid wheel in one run: a history that cannot be read for two or ten
/// minutes, or one whose every page holds an entry that cannot be read.
struct Hold {
    const char* name;
    /// Set before the tap, and, where `seconds` is given, set off that long after it.
    const char* fault;
    std::optional<double> seconds;
    bool hidesKeys;
    /// The most reads of the history that the hold may cost, where that tells.
    std::optional<std::size_t> mostReads = {};
};

const Hold holds[] = {
    {"NoKeysHistoryDownTwoMinutes", "status 500 path /currency/activity", 120, true},
    {"HistoryDownTwoMinutes", "status 500 path /currency/activity", 120, false},
    // While the rest of the platform answers, the win reads the history at the pace of a payment that waits.
    {"NoKeysHistoryDownTenMinutes", "status 500 path /currency/activity", 600, true, 18},
    {"HistoryDownTenMinutes", "status 500 path /currency/activity", 600, false, 18},
    {"NoKeysUnreadableEntryOnEveryPage", "unreadable", {}, true},
    {"UnreadableEntryOnEveryPage", "unreadable", {}, false},
};

class InOneRun : public EveryFault {};

std::vector<std::tuple<Flow, const char*>> HeldSpins() {
    std::vector<std::tuple<Flow, const char*>> cases;
    for (const Hold& hold : holds) cases.emplace_back(flows[std::size(flows) - 1], hold.name);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Spin, InOneRun, testing::ValuesIn(HeldSpins()), CaseName);

// The win waits while nothing can be sent, the wallet tells it, and it is paid once, within 90 s of the history's
// return, in the same run.
TEST_P(InOneRun, AWinThatWaitsIsToldAndPaidOnce) {
    const auto& [flow, name] = GetParam();
    const Hold& hold = *std::ranges::find(holds, std::string_view(name), &Hold::name);
    RestoreSharedStart(flow);
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> settings = Settings(flow);
    settings.emplace_back("sandbox.payment_request_ids=off");
    if (hold.hidesKeys) settings.emplace_back("sandbox.history_keys=off");
    test::Launch([&] {
        TestPlayer player(settings);
        const Balances before = Read(player);
        OpenWheelForOrv(player);
        player.Do("sandbox spinwheel_win 500");
        if (hold.fault == std::string_view("unreadable")) {
            const std::string entry =
                R"({"id":"other-game-1","type":"REWARD","amount":"5","metadata":{"message":"Other"}})";
            player.Do("sandbox fail status 200 path /currency/activity body " + test::ActivityAnswer({entry}, 1, 1));
        } else {
            player.Do(Format("sandbox fail {0}", hold.fault));
        }
        const std::size_t readsBefore = player.GetSandbox().journal.Requests("/currency/activity").size();
        player.Do("tap WheelSpinButton");
        double back = Clock::RealTime();
        if (hold.seconds) {
            player.Do(Format("wait {0}", *hold.seconds));
            const std::size_t reads = player.GetSandbox().journal.Requests("/currency/activity").size() - readsBefore;
            std::cout << name << ": " << reads << " reads of the history in " << *hold.seconds << " s\n";
            if (hold.mostReads) EXPECT_LE(reads, *hold.mostReads);
            EXPECT_TRUE(Moves(before, Read(player), 0, -100));
            if (CanTap(player, "Collect")) player.Do("tap Collect\nwait 1");
            player.Do("tap \"Wallet\"\nawait \"Cash out\"");
            player.Do("expect OwedSats \"500 sats are on their way to you.\"");
            player.Do(Format("shot {0}", test::ShotPath("wallet_win_on_its_way").string()));
            player.Do("sandbox fail off");
            back = Clock::RealTime();
        }
        EXPECT_TRUE(player.WaitUntil([&] { return Read(player).sats == before.sats + 500; }, 90))
            << ToJson(Read(player));
        EXPECT_LT(Clock::RealTime() - back, 90);
        std::cout << name << ": paid " << Clock::RealTime() - back << " s after the tap, or after the hold ended\n";
        player.Do("wait 5");
        EXPECT_TRUE(Moves(before, Read(player), 500, -100)) << ToJson(before) << " became " << ToJson(Read(player));
        EXPECT_THAT(player.GetSandbox().journal.Requests("limited-achievement"), testing::SizeIs(1));
        EXPECT_THAT(ZBD::OwedRewards::List(), testing::IsEmpty());
        if (hold.seconds) player.Do("absent OwedSats");
        const Json state = player.State();
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
    });
}

/// The main game's flows that grant sats, by their names in `flows`.
class AtTheGrant : public EveryFault {};

std::vector<std::tuple<Flow, const char*>> Grants() {
    std::vector<std::tuple<Flow, const char*>> cases;
    for (const Flow& flow : flows) {
        if (flow.name == std::string_view("Claim") || flow.name == std::string_view("Jackpot"))
            cases.emplace_back(flow, "killed");
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Game, AtTheGrant, testing::ValuesIn(Grants()), CaseName);

// Killed in the frame after the one of the collect's tap or the jackpot's last tap, while the server holds whatever
// request reached it: the next start pays the sats, once, beside the money.
TEST_P(AtTheGrant, AKillLosesNoSats) {
    const auto& [flow, name] = GetParam();
    RestoreSharedStart(flow);
    ASSERT_FALSE(HasFailure());
    const fs::path startFile = test::DataFolder().parent_path() / "before.json";
    const fs::path moneyFile = test::DataFolder().parent_path() / "money.json";
    LaunchUntilKilled([&] {
        TestPlayer player(Settings(flow));
        WriteFileAtomically(startFile, ToJson(Read(player)).dump());
        player.Do("sandbox fail hang path limited-achievement");
        std::int64_t grantFrame = -1;
        Game::RewardScreen::Instance()->onRewardClaimed.Subscribe([&] {
            grantFrame = Clock::FrameCount();
            WriteFileAtomically(moneyFile, Json(Game::GlobalVars::Money().Amount()).dump());
        });
        const Task<> killer = KillWhen([&] { return grantFrame >= 0 && Clock::FrameCount() > grantFrame; });
        flow.run(player);
    });
    test::Launch([&] {
        TestPlayer player(Settings(flow));
        EXPECT_EQ(Game::GlobalVars::Money().Amount(), Json::parse(ReadFile(moneyFile)).get<double>());
        const Balances before = FromJson(Json::parse(ReadFile(startFile)));
        player.FastForward(settledSeconds);
        Settle(player);
        const Balances after = Read(player);
        EXPECT_TRUE(flow.isDone(before, after)) << ToJson(before) << " became " << ToJson(after);
        const Json state = player.State();
        EXPECT_EQ(state["satsShown"], state["satsLedger"]);
    });
}

}  // namespace
}  // namespace sw

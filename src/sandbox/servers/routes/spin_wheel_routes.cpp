/*
 * Runs a prize wheel whose settings are switches and whose past is the table "spins". A spin
 * checks that it may happen, books its cost if it is paid, picks the win and inserts a row. The
 * free spins left, the number of jackpot winners, the win in turn and the history are all worked
 * out from those rows, so no counter has to be kept in step. AddSpinWheelRoutes defines the table
 * and the switches, so it must run before a handler does.
 */
#include <algorithm>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr auto jackpotId = "sandbox-jackpot";
constexpr int fewestPrizes = 6;
constexpr int mostPrizes = 16;
constexpr int historyLimit = 100;
constexpr double jackpotDays = 7;

/// The prizes in sector order, from the switch "spinwheel_prizes". Refuses a list the wheel cannot show.
std::vector<int> Prizes(const Call& call) {
    // The text is parsed at each call, so a bad list shows as a 500 on the routes that need it.
    // Duplicates stay, since each entry is a sector of its own.
    std::vector<int> prizes;
    for (const std::string& part : Split(call.servers.switches.Text("spinwheel_prizes"), ',', EmptyParts::Remove)) {
        const std::optional<int> prize = TryParseInt(Trim(part));
        if (!prize || *prize < 1) throw Refusal(500, "The wheel's prizes are misconfigured");
        prizes.push_back(*prize);
    }
    // Both bounds are inclusive: the default list of 8 passes, while 5 or 17 entries are refused.
    // Callers may therefore count on a list that isn't empty, which std::ranges::max and the
    // modulo in NextWin need.
    if (prizes.size() < fewestPrizes || prizes.size() > mostPrizes) throw Refusal(500, "The wheel has no prizes");
    return prizes;
}

/// The free spins come back each day, at midnight UTC.
int FreeSpinsLeft(Call& call) {
    // Paid spins are left out, so buying one doesn't use up a free one.
    const int used =
        call.db.Value("SELECT COUNT(*) FROM spins WHERE user = ? AND paid = 0 AND at >= ?", call.user, Today())
            .get<int>();
    // The floor matters when the switch is lowered during the day: 2 spins used with 1 allowed
    // gives -1, reported as 0.
    return std::max(0, static_cast<int>(call.servers.switches.Number("spinwheel_free_spins")) - used);
}

// The cast drops a fraction, so 99.9 would cost 99 ORV.
int Cost(const Call& call) {
    return static_cast<int>(call.servers.switches.Number("spinwheel_cost"));
}

/// The switch "spinwheel_win" names the next win: a prize, "jackpot", or "any" for one in turn.
std::pair<int, bool> NextWin(Call& call, const std::vector<int>& prizes) {
    const int largest = std::ranges::max(prizes);
    const std::string chosen = call.servers.switches.Text("spinwheel_win");
    // This is the one branch that flags a jackpot. With the default prizes "jackpot" and "500" pay
    // the same amount, but only the first counts as a jackpot.
    if (chosen == "jackpot") return {largest, true};
    // A number must be one of the prizes. Any other text, not just "any", falls through to the win
    // in turn.
    if (const std::optional<int> amount = TryParseInt(chosen)) {
        if (std::ranges::find(prizes, *amount) == prizes.end()) throw Refusal(500, "That win is not on the wheel");
        return {*amount, false};
    }
    // The count covers the spins of all players, so they share one sequence. With the 8 default
    // prizes, 0 earlier spins give index 2 and the prize 5, 1 gives index 7 and 500, and 2 give 12
    // % 8 = 4 and 20. As 5 and 8 share no factor, eight spins in a row visit every sector.
    const int spins = call.db.Value("SELECT COUNT(*) FROM spins").get<int>();
    const int amount = prizes[static_cast<std::size_t>(spins * 5 + 2) % prizes.size()];
    return {amount, false};
}

// The jackpot isn't stored. Its dates are set around the present at each request, 7 days back and
// 7 days ahead, so it doesn't run out. The remaining winners count down from 10 and stop at 0, but
// NextWin doesn't look at them.
Reply Jackpot(Call& call) {
    const std::vector<int> prizes = Prizes(call);
    const int winners = call.db.Value("SELECT COUNT(*) FROM spins WHERE jackpot = 1").get<int>();
    return Success({{"id", jackpotId},
                    {"amount", std::ranges::max(prizes)},
                    {"winnersCount", winners},
                    {"remainingWinners", std::max(0, 10 - winners)},
                    {"createdAt", Timestamp(-jackpotDays * 86400)},
                    {"expiresAt", Timestamp(jackpotDays * 86400)}});
}

Reply Rewards(Call& call) {
    Json list = Json::array();
    for (const int prize : Prizes(call)) list.push_back({{"amount", prize}});
    return Success(list);
}

Reply SpinCost(Call& call) {
    return Success(Cost(call));
}

Reply RemainingSpins(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    return Success(FreeSpinsLeft(call));
}

Reply Spin(Call& call) {
    ExpectGame(call.body.Text("gameId"));
    // Only the JSON value true makes a spin paid; a missing field or the text "true" leaves it
    // free. Has goes first because at throws on a missing key.
    const bool isPaid = call.body.Has("isPaidSpin") && call.body.object.at("isPaidSpin") == true;
    if (!isPaid && FreeSpinsLeft(call) < 1) throw Refusal(400, "No free spins left");
    // A list that Prizes refuses ends the request here, before the ledger is touched.
    const std::vector<int> prizes = Prizes(call);
    if (isPaid) {
        // A balance equal to the cost is enough. The cost is booked as a negative amount.
        if (call.ledger.Balance(call.user, Currency::Orv) < Cost(call)) throw Refusal(400, "Not enough ORV");
        call.ledger.Book(call.user, Currency::Orv, -Cost(call), "SPEND", "Spin of the wheel");
    }
    const auto [amount, isJackpot] = NextWin(call, prizes);
    const std::string id = NewId();
    // The row goes in after NextWin has counted, so the very first spin sees 0 earlier ones. The
    // values have no column names and must keep the order of the table's definition.
    call.db.Run("INSERT INTO spins VALUES(?, ?, ?, ?, ?, ?)", id, call.user, amount, isJackpot, isPaid, Timestamp());
    // A linked player's client pays the win through the payment service.
    if (call.ledger.PaymentAccountOf(call.user).empty()) {
        call.ledger.Grant(call.user, amount, Currency::Sats, isJackpot ? "Spin wheel jackpot" : "Spin wheel win");
    }
    return Success({{"spinId", id}, {"amount", amount}, {"isJackpot", isJackpot}});
}

Reply History(Call& call) {
    // Text that is no number gives 20; 0 becomes 1 and 500 becomes 100.
    const int limit = std::clamp(TryParseInt(call.Parameter("limit")).value_or(20), 1, historyLimit);
    Json history = Json::array();
    // Spins with the same timestamp are ordered by rowid, so the one inserted last still comes
    // first.
    const Json rows = call.db.Rows(
        "SELECT id, user, amount, jackpot, at FROM spins WHERE user = ? ORDER BY at DESC, rowid DESC LIMIT ?",
        call.user, limit);
    for (const Json& row : rows) {
        const bool isJackpot = row["jackpot"].get<int>() != 0;
        history.push_back({{"id", row["id"]},
                           {"userId", row["user"]},
                           {"amount", row["amount"]},
                           {"isJackpot", isJackpot},
                           {"jackpotId", isJackpot ? Json(jackpotId) : Json()},
                           {"createdAt", row["at"]}});
    }
    return Success({{"history", history}});
}

}  // namespace

void AddSpinWheelRoutes(Servers& servers) {
    // A table that already exists is left as it is, so a column added here won't appear in an
    // older ledger.
    servers.db.Define(R"(CREATE TABLE IF NOT EXISTS spins(id PRIMARY KEY, user, amount, jackpot, paid, at))");
    Switches& switches = servers.switches;
    // The text repeats fewestPrizes and mostPrizes, so change them together.
    switches.DeclareText("spinwheel_prizes", "1, 2, 5, 10, 20, 50, 100, 500",
                         "The spin wheel's prizes in sats, in sector order: 6 to 16 whole numbers of at least 1.");
    switches.DeclareNumber("spinwheel_free_spins", 1, "The free spins of each player each day.");
    switches.DeclareNumber("spinwheel_cost", 100, "The ORV of a paid spin.");
    switches.DeclareText("spinwheel_win", "any", "The next spins' win: a prize, \"jackpot\" or \"any\".");
    Router& routes = servers.routes;
    routes.AddOpen("GET /api/web3/spinwheel/jackpot", Jackpot);
    routes.AddOpen("GET /api/web3/spinwheel/rewards", Rewards);
    routes.Add("GET /api/web3/spinwheel/spin/cost", SpinCost);
    routes.Add("GET /api/web3/spinwheel/remaining-spins", RemainingSpins);
    routes.Add("POST /api/web3/spinwheel/spin", Spin);
    routes.Add("GET /api/web3/spinwheel/history", History);
}

}  // namespace sw::Sandbox

/*
 * Lets a player lock sats in a jar for a set number of days and collect a larger amount
 * afterwards. Stake takes the sats through the ledger and stores the promised return and the
 * release time in the jars table; Unstake pays that stored return once the time has come. A jar
 * whose claimed column is null is open, and a player can have one open jar per option. The options
 * themselves are a constant table.
 */
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/date_time.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

struct StakingOption {
    const char* id;
    int days;
    double multiplier;
    int maxStake;
};

constexpr std::array<StakingOption, 4> stakingOptions{{
    {"1", 1, 1.05, 500},
    {"2", 7, 1.1, 2000},
    {"3", 30, 1.25, 5000},
    {"4", 90, 1.5, 10000},
}};
constexpr double secondsPerDay = 86400;

// Refuses an unknown id instead of returning null, so callers can use the reference without a
// check. It refers to the constant table and does not dangle.
const StakingOption& OptionWithId(const std::string& id) {
    for (const StakingOption& option : stakingOptions) {
        if (id == option.id) return option;
    }
    throw Refusal(404, "Unknown staking option");
}

// Currency ids travel as text, and "1" is the id of sats.
void ExpectSats(const std::string& currencyId) {
    if (currencyId != "1") throw Refusal(400, "Only sats can be locked");
}

// The option's id is sent under two names, "optionId" and "option", with the same value.
Json JarRecord(const Json& row) {
    return {{"id", row["id"]},         {"optionId", row["option"]},         {"option", row["option"]},
            {"amount", row["amount"]}, {"expectedReturn", row["expected"]}, {"releaseTime", row["release"]}};
}

Reply Options(Call& call) {
    ExpectSats(call.Parameter("currencyId"));
    Json options = Json::array();
    for (const StakingOption& option : stakingOptions) {
        options.push_back({{"id", option.id},
                           {"currencyId", "1"},
                           {"duration", option.days},
                           {"multiplier", option.multiplier},
                           {"maxStake", option.maxStake}});
    }
    return Json{{"message", "Staking options"}, {"data", options}};
}

Reply Jars(Call& call) {
    ExpectSats(call.body.Text("currencyId"));
    Json jars = Json::array();
    // Jars past their release time are still listed, because they leave this list when claimed and
    // not when they unlock.
    const Json rows = call.db.Rows("SELECT * FROM jars WHERE user = ? AND claimed IS NULL ORDER BY option", call.user);
    for (const Json& row : rows) jars.push_back(JarRecord(row));
    return Json{{"message", "Jars"}, {"data", jars}};
}

Reply Stake(Call& call) {
    ExpectSats(call.body.Text("currencyId"));
    const StakingOption& option = OptionWithId(call.body.Text("optionId"));
    const double amount = call.body.Number("amount");
    // The comparison is negated so that a value that is not a number is refused too, since it
    // fails every ordering test. The floor test refuses fractions such as 1.5.
    if (!(amount >= 1) || amount != std::floor(amount)) throw Refusal(400, "Lock a whole number of sats");
    if (amount > option.maxStake) throw Refusal(400, "More than this jar takes");
    if (amount > call.ledger.Balance(call.user)) throw Refusal(400, "Not enough sats");
    // One open jar per option: after a claim the old row no longer matches, and the option can be
    // used again.
    if (!call.db.Value("SELECT id FROM jars WHERE user = ? AND option = ? AND claimed IS NULL", call.user, option.id)
             .is_null()) {
        throw Refusal(409, "This jar is in use");
    }
    // Whole sats, rounded as the lock screen rounds its estimate from the multiplier that the client reads, a
    // 32-bit float: the jar then returns the number that the player was promised.
    const double expected = std::round(amount * static_cast<double>(static_cast<float>(option.multiplier)));
    const std::string id = NewId();
    // The offset is in seconds: a 7-day jar is released 7 * 86400 = 604800 seconds from now.
    const std::string release = Timestamp(option.days * secondsPerDay);
    call.ledger.Book(call.user, Currency::Sats, -amount, "SPEND", fmt::format("Locked in a {}-day jar", option.days));
    // The values follow the column order of the table definition, and the final NULL marks the jar
    // as open. Storing the return and the release time means that a later change to the options
    // leaves existing jars as they were promised.
    call.db.Run("INSERT INTO jars VALUES(?, ?, ?, ?, ?, ?, ?, NULL)", id, call.user, option.id, amount, expected,
                Timestamp(), release);
    return Json{
        {"message", "Staked"},
        {"data",
         {{"id", id}, {"amount", amount}, {"stakedAt", Timestamp()}, {"unlockAt", release}, {"status", "STAKED"}}}};
}

Reply Unstake(Call& call) {
    const std::string jarId = call.body.Text("jarId");
    // The user is part of the query, so another player's jar is reported as unknown.
    const Json jar = call.db.Row("SELECT * FROM jars WHERE id = ? AND user = ?", jarId, call.user);
    if (jar.is_null()) throw Refusal(404, "Unknown jar");
    if (!jar["claimed"].is_null()) throw Refusal(409, "This jar has been claimed");
    // A jar whose release time equals the present moment can already be claimed.
    if (DateTime::Parse(jar["release"].get<std::string>()) > DateTime::UtcNow()) {
        throw Refusal(400, "This jar is still locked");
    }
    const double expected = jar["expected"].get<double>();
    // Once claimed is set, a repeated request ends at the 409 above and is not paid again.
    call.db.Run("UPDATE jars SET claimed = ? WHERE id = ?", Timestamp(), jarId);
    // The stored return includes the stake: 1000 sats in the 30-day jar were booked as -1000 and
    // come back as 1250, a gain of 250.
    call.ledger.Book(call.user, Currency::Sats, expected, "REWARD", "Jar claimed");
    return Json{{"message", "Claimed"},
                {"data", {{"id", jarId}, {"amount", expected}, {"unstakedAt", Timestamp()}, {"status", "CLAIMED"}}}};
}

}  // namespace

void AddJarRoutes(Servers& servers) {
    // Stake inserts without naming columns, so a change in their number or order has to be made
    // there too.
    servers.db.Define(R"(CREATE TABLE IF NOT EXISTS jars(id PRIMARY KEY, user, option, amount, expected, staked,
                                                         release, claimed))");
    servers.switches.DeclareCommand(
        "jars_release", "jars_release", "Makes every locked jar ready to claim.", [&servers](Words&) {
            const Transaction transaction(servers.db);
            // One second in the past is enough for the release check in Unstake to pass at once.
            // There is no filter on the user, so the open jars of all players are released.
            servers.db.Run("UPDATE jars SET release = ? WHERE claimed IS NULL", Timestamp(-1));
        });
    Router& routes = servers.routes;
    routes.Add("GET /api/web3/jars/options", Options);
    routes.Add("POST /api/web3/jars/", Jars);
    routes.Add("POST /api/web3/jars/stake", Stake);
    routes.Add("POST /api/web3/jars/unstake", Unstake);
}

}  // namespace sw::Sandbox

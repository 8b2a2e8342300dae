/*
 * Gives a player a referral code, records who referred whom and pays the referrer in ORV.
 * `EnsureCode` and `Apply` first call `SeedFriend`, so that there is a code to name even with a
 * single player. Progress isn't stored: `SatsEarned` computes it from the ledger's history for
 * `Eligibility`, `Referrals` and `UpdateSats`. A paid referral is written twice, to
 * `referral_rewards` for the list that `Rewards` returns and to the ledger for the balance.
 */
#include <nlohmann/json.hpp>

#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

/// Sats that a player must have earned before inviting others.
constexpr int requiredSats = 10;
/// ORV that a referrer earns for each player who names them.
constexpr int referralReward = 25;

/// Someone to refer to, present in every ledger.
constexpr auto seededUser = "sandbox-friend";
constexpr auto seededName = "Sandbox Friend";
constexpr auto seededCode = "FRIEND01";

/// Made at the first referral request rather than with the ledger, so that a ledger without players stays empty.
void SeedFriend(const Call& call) {
    // The row in `users` matters as much as the code: `ReferrerOf` joins on it and would otherwise
    // report no referrer. Repeated calls change nothing, as both inserts ignore an existing row.
    call.db.Run("INSERT OR IGNORE INTO users(id, authType, username) VALUES(?, 'GOOGLE', ?)", seededUser, seededName);
    call.db.Run(R"(INSERT OR IGNORE INTO referral_codes(user, id, code, createdAt, updatedAt)
                   VALUES(?1, ?1, ?2, ?3, ?3))",
                seededUser, seededCode, Timestamp());
}

Json CodeRecord(const Call& call, const std::string& user) {
    return call.db.Row("SELECT id, code, user AS userId, createdAt, updatedAt FROM referral_codes WHERE user = ?",
                       user);
}

// The first call makes the code from the first eight characters of a new secret, in upper case:
// one that starts with `a1b2c3d4e5` gives `A1B2C3D4`. For a player who has a code the insert is
// ignored, because `user` is the primary key.
Json EnsureCode(Call& call) {
    SeedFriend(call);
    // Each sign-in asks for a code, so this hands out the same one every time.
    call.db.Run(R"(INSERT OR IGNORE INTO referral_codes(id, user, code, createdAt, updatedAt)
                   VALUES(?1, ?2, upper(substr(?3, 1, 8)), ?4, ?4))",
                NewId(), call.user, NewSecret(), Timestamp());
    return CodeRecord(call, call.user);
}

Json ReferrerOf(const Call& call, const std::string& user) {
    // The empty strings in place of NULL matter to `Apply`, whose `value("username", "")` throws
    // on a null member.
    const Json referrer = call.db.Row(R"(SELECT u.id, coalesce(u.username, '') AS username,
                                             coalesce(u.profileImage, '') AS profileImage
                                         FROM referrals r JOIN users u ON u.id = r.referrer WHERE r.user = ?)",
                                      user);
    // An object rather than null, since `Apply` calls `value` on the result and that throws on
    // null.
    if (referrer.is_null()) return Json::object();
    Json record = referrer;
    const Json code = call.db.Row("SELECT id, code FROM referral_codes WHERE user = ?", referrer["id"]);
    if (!code.is_null()) record["referralCode"] = code;
    return record;
}

double SatsEarned(const Call& call, const std::string& user) {
    double earned = 0;
    for (const Json& line : call.ledger.History(user, Currency::Sats)) {
        // Only income counts, so spending doesn't lower the sum: lines of +10, -4 and +2 give 12.
        if (line["amount"].get<double>() > 0) earned += line["amount"].get<double>();
    }
    return earned;
}

Json Referrals(const Call& call) {
    Json list = Json::array();
    // In the order in which the players first applied a code: a change of referrer updates the row
    // in place and keeps its rowid.
    for (const Json& row : call.db.Rows(R"(SELECT u.id, coalesce(u.username, '') AS username,
                                               coalesce(u.profileImage, '') AS profileImage
                                           FROM referrals r JOIN users u ON u.id = r.user
                                           WHERE r.referrer = ? ORDER BY r.rowid)",
                                        call.user)) {
        Json record = row;
        record["totalSatsEarned"] = static_cast<int>(SatsEarned(call, row["id"]));
        list.push_back(record);
    }
    return list;
}

Json Rewards(const Call& call) {
    const Json rows = call.db.Rows(R"(SELECT id, currencyId, amount, createdAt FROM referral_rewards
                                      WHERE user = ? ORDER BY rowid)",
                                   call.user);
    Json rewards = Json::array();
    double total = 0;
    for (const Json& row : rows) {
        Json reward = row;
        reward["currency"] = {{"id", "2"}, {"name", "ORV"}, {"symbol", "ORV"}};
        total += row["amount"].get<double>();
        rewards.push_back(reward);
    }
    return {{"totalRewards", static_cast<int>(total)}, {"rewards", rewards}};
}

Json Eligibility(const Call& call) {
    const double earned = SatsEarned(call, call.user);
    // Capped at 1: 7 sats give 0.7 and 70 percent, 25 sats give 1 and 100 percent. `isEligible`
    // compares the exact sum, while the total shown drops the fraction, so 9.5 sats appear as 9.
    const double progress = std::min(1.0, earned / requiredSats);
    return {{"isEligible", earned >= requiredSats},
            {"totalSatsEarned", static_cast<int>(earned)},
            {"requiredSats", requiredSats},
            {"progress", progress},
            {"progressPercentage", progress * 100}};
}

Reply All(Call& call) {
    // Writes as well as reads: a player's first request here creates their code.
    return Success({{"referralCode", EnsureCode(call)},
                    {"referrer", ReferrerOf(call, call.user)},
                    {"referrals", Referrals(call)},
                    {"rewards", Rewards(call)},
                    {"eligibility", Eligibility(call)}});
}

Reply Apply(Call& call) {
    // As typed: the server does not trim or change the case either.
    const std::string code = call.body.Text("code");
    SeedFriend(call);
    // The comparison is exact and the codes are stored in upper case, so `friend01` finds nothing.
    const std::string referrer = call.db.Text("SELECT user FROM referral_codes WHERE code = ?", code);
    if (referrer.empty()) throw Refusal(404, "Unknown referral code");
    if (referrer == call.user) throw Refusal(400, "You cannot use your own referral code");
    // Must be read before the insert, after which the count is 1 for any player.
    const bool firstTime = call.db.Value("SELECT count(*) FROM referrals WHERE user = ?", call.user) == 0;
    // A second code replaces `referrer` and leaves `createdAt`. Naming A and then B pays A 25 ORV
    // and B nothing, though the player is now listed among B's referrals.
    call.db.Run(R"(INSERT INTO referrals(user, referrer, createdAt) VALUES(?1, ?2, ?3)
                   ON CONFLICT(user) DO UPDATE SET referrer = ?2)",
                call.user, referrer, Timestamp());
    // A change of referrer pays nobody again.
    if (firstTime) {
        call.db.Run("INSERT INTO referral_rewards(id, user, currencyId, amount, createdAt) VALUES(?, ?, '2', ?, ?)",
                    NewId(), referrer, referralReward, Timestamp());
        call.ledger.Grant(referrer, referralReward, Currency::Orv, "Referral reward");
    }
    const Json referrerRecord = ReferrerOf(call, call.user);
    return Success({{"id", NewId()},
                    {"code", code},
                    {"username", referrerRecord.value("username", "")},
                    {"referrerId", referrer},
                    {"referrer", referrerRecord}});
}

Reply UpdateSats(Call& call) {
    const int amount = call.body.Amount();
    call.ledger.Grant(call.user, amount, Currency::Sats, "Referral test sats");
    const std::string referrer = call.db.Text("SELECT referrer FROM referrals WHERE user = ?", call.user);
    // The referrer gets the same amount, not a share: for 5 sats both receive 5.
    if (!referrer.empty()) call.ledger.Grant(referrer, amount, Currency::Sats, "Referral test sats");
    return Success({{"totalSatsEarned", static_cast<int>(SatsEarned(call, call.user))}});
}

}  // namespace

void AddReferralRoutes(Servers& servers) {
    // The first two tables hold one row per `user`, which `INSERT OR IGNORE` in `EnsureCode` and
    // `ON CONFLICT(user)` in `Apply` rely on.
    servers.db.Define(R"(
        CREATE TABLE IF NOT EXISTS referral_codes(user PRIMARY KEY, id, code UNIQUE, createdAt, updatedAt);
        CREATE TABLE IF NOT EXISTS referrals(user PRIMARY KEY, referrer, createdAt);
        CREATE TABLE IF NOT EXISTS referral_rewards(id, user, currencyId, amount, createdAt))");
    servers.routes.Add("GET /api/web3/referral/all", All);
    servers.routes.Add("POST /api/web3/referral/generate", [](Call& call) { return Success(EnsureCode(call)); });
    servers.routes.Add("POST /api/web3/referral/apply", Apply);
    servers.routes.Add("GET /api/web3/referral/code", [](Call& call) { return Success(EnsureCode(call)); });
    servers.routes.Add("GET /api/web3/referral/referrer",
                       [](Call& call) { return Success(ReferrerOf(call, call.user)); });
    servers.routes.Add("GET /api/web3/referral/referrals", [](Call& call) { return Success(Referrals(call)); });
    servers.routes.Add("GET /api/web3/referral/rewards", [](Call& call) { return Success(Rewards(call)); });
    servers.routes.Add("GET /api/web3/referral/eligibility", [](Call& call) { return Success(Eligibility(call)); });
    servers.routes.Add("POST /api/web3/referral/update-sats", UpdateSats);
}

}  // namespace sw::Sandbox

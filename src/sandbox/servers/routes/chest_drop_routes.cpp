/*
 * Stores chests that the "chest" command gives the player, lists them and pays them out. Rewards
 * are kept as JSON text in the chest's row, and a null in "claimed" marks a chest as unopened.
 * Open books the rewards and sets "claimed" in the request's transaction, so a chest is never left
 * half paid.
 */
#include <fmt/format.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/json.h"
#include "engine/system/app_info.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/accounts.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/ledger.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr auto dropId = "sandbox-chest-drop";

/// The text that a reward names its currency by, which the client's pictures are keyed on.
const char* CurrencyType(Currency currency) {
    switch (currency) {
        case Currency::Sats: return "SATS";
        case Currency::Orv: return "ORV";
        case Currency::Points: return "CP";
    }
    // Reached just by a value outside the enumeration.
    return "SATS";
}

// The inverse of CurrencyType, needed when a stored reward is paid. The two must change together:
// a text unknown here is paid in sats.
Currency CurrencyOfType(const std::string& type) {
    if (type == "ORV") return Currency::Orv;
    if (type == "CP") return Currency::Points;
    return Currency::Sats;
}

Json ChestRecord(const Call& call, const Json& row) {
    // The rewards are parsed from the row and then dumped again with the metadata, because
    // chestMetadata is sent as a string holding JSON, not as a nested object.
    const Json metadata{{"consumerScoreTiers", ""}, {"rewards", Json::parse(row["rewards"].get<std::string>())}};
    return {{"id", row["id"]},
            {"userId", row["user"]},
            {"chestDropId", dropId},
            {"claimed", !row["claimed"].is_null()},
            {"claimedAt", row["claimed"].is_null() ? Json("") : row["claimed"]},
            {"expiresAt", row["expires"]},
            {"chestDrop",
             {{"gameId", row["game"]},
              {"name", "Sandbox chest"},
              {"description", "A chest of the sandbox"},
              {"imageUrl", call.PictureUrl("chest_drops/chest")},
              {"chestMetadata", metadata.dump()}}}};
}

Reply Chests(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    Json ready = Json::array();
    Json claimed = Json::array();
    // The rowid settles ties, so chests that expire at the same moment stay in the order they were
    // given.
    for (const Json& row : call.db.Rows("SELECT * FROM chests WHERE user = ? ORDER BY expires, rowid", call.user)) {
        (row["claimed"].is_null() ? ready : claimed).push_back(ChestRecord(call, row));
    }
    return Success({{"readyToClaim", ready}, {"claimed", claimed}});
}

Reply Open(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    // Asking for the user as well makes another player's chest look unknown.
    const Json row = call.db.Row("SELECT * FROM chests WHERE id = ? AND user = ?", call.Parameter("id"), call.user);
    if (row.is_null()) throw Refusal(404, "Unknown chest");
    // An opening repeated after a lost answer is given the opened chest again; it is paid once.
    if (!row["claimed"].is_null()) return Success(ChestRecord(call, row));
    // Checked after "claimed", so an opened chest can still be fetched again once its time is
    // over.
    if (DateTime::Parse(row["expires"].get<std::string>(), DateKind::Utc) <= DateTime::UtcNow()) {
        throw Refusal(410, "This chest has expired");
    }
    // Each reward gets its own ledger entry, so a chest may mix currencies. If one fails, the
    // transaction takes back the earlier ones and the chest stays unopened.
    for (const Json& reward : Json::parse(row["rewards"].get<std::string>())) {
        call.ledger.Book(call.user, CurrencyOfType(reward["currencyType"].get<std::string>()),
                         reward["amount"].get<int>(), "REWARD", "Chest opened");
    }
    call.db.Run("UPDATE chests SET claimed = ? WHERE id = ?", Timestamp(), row["id"]);
    // Read again so that the answer carries the claim time just written.
    Json opened = call.db.Row("SELECT * FROM chests WHERE id = ?", row["id"]);
    return Success(ChestRecord(call, opened));
}

}  // namespace

void AddChestDropRoutes(Servers& servers) {
    servers.db.Define(R"(CREATE TABLE IF NOT EXISTS chests(id PRIMARY KEY, user, game, rewards, expires, claimed))");
    servers.switches.DeclareCommand(
        "chest", "MINUTES AMOUNT sats|orv|points [AMOUNT sats|orv|points ...]",
        "Gives the player a chest that expires in MINUTES, with those rewards.", [&servers](Words& words) {
            const double minutes = words.NextNumber("the minutes until it expires");
            Json rewards = Json::array();
            // Reads pairs to the end of the line: "chest 5 10 sats 20 orv" gives two rewards and
            // an expiry 300 seconds from now.
            while (!words.Empty()) {
                // The upper limit keeps the amount within the int that Open reads it back as.
                const int amount = words.NextInteger("an amount", 1, 1000000);
                const Currency currency = CurrencyNamed(words.Next("a currency"));
                rewards.push_back({{"type", "currency"}, {"currencyType", CurrencyType(currency)}, {"amount", amount}});
            }
            if (rewards.empty()) throw ArgumentError("A chest needs a reward");
            // A command does not pass through Router::Answer, so it opens its own transaction,
            // after all the words have been read.
            const Transaction transaction(servers.db);
            servers.db.Run("INSERT INTO chests VALUES(?, ?, ?, ?, ?, NULL)", NewId(), servers.accounts.Player(),
                           AppInfo::PackageId(), rewards.dump(), Timestamp(minutes * 60));
        });
    servers.routes.Add("GET /api/web3/chest-drop/chests", Chests);
    servers.routes.Add("POST /api/web3/chest-drop/chests/:id/open", Open);
}

}  // namespace sw::Sandbox

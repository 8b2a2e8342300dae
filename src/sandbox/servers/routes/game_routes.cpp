
/*
 * Answers for the game as a whole: its record with the caller's balances, play sessions that earn
 * points, and analytics events that go to the journal. The balances come from the shared currency
 * records, so they have the same shape as in the currency routes.
 */
#include "engine/system/app_info.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/journal.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/currency_records.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr int pointsPerPlaySession = 1;

Json GameRecord(const Call& call) {
    Json balances = Json::array();
    // The balances are listed in this fixed order, and a currency left out here would be missing
    // from both game routes.
    for (const Currency currency : {Currency::Sats, Currency::Orv, Currency::Points}) {
        balances.push_back(BalanceRecord(call, currency));
    }
    return {{"id", AppInfo::PackageId()}, {"web3CurrencyBalance", balances}};
}

Reply Game(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    return GameRecord(call);
}

Reply UserGames(Call& call) {
    // The sandbox has one game, so the list holds a single record, wrapped in Success; the route
    // for one game returns the record bare.
    return Success(Json::array({GameRecord(call)}));
}

Reply PlaySession(Call& call) {
    ExpectGame(call.body.Text("gameId"));
    call.db.Run("INSERT INTO play_sessions VALUES(?, ?)", call.user, Timestamp());
    // Each reported session grants a point; nothing here limits how often.
    call.ledger.Grant(call.user, pointsPerPlaySession, Currency::Points, "Play session");
    return Json{{"success", true}};
}

Reply AnalyticsEvent(Call& call) {
    std::string details = call.body.Text("event");
    const Fields data = call.body.Object("data");
    ExpectGame(data.Text("gameId"));
    for (const auto& member : data.object.items()) {
        // Joins the members into one journal line: the event "start" with a member "level" of "5"
        // becomes "start level=5". The game's id has been checked already and is left out.
        if (member.key() != "gameId") details += " " + member.key() + "=" + data.AnyText(member.key());
    }
    call.servers.journal.RecordCall("platform", "event", details);
    return Json{{"success", true}, {"message", "Event recorded"}};
}

}  // namespace

void AddGameRoutes(Servers& servers) {
    servers.db.Define("CREATE TABLE IF NOT EXISTS play_sessions(user, createdAt)");
    servers.routes.Add("GET /api/web3/games/game", Game);
    servers.routes.Add("GET /api/web3/games/user/games", UserGames);
    servers.routes.Add("POST /api/web3/consumer-score/play-session", PlaySession);
    servers.routes.Add("POST /api/web3/analytics/create", AnalyticsEvent);
}

}  // namespace sw::Sandbox

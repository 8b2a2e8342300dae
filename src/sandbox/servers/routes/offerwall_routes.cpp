/*
 * Runs an offerwall from a constant table: it lists offers, records their completion and pays for
 * them. Completion and payment are separate steps. The dev route or the "offer_complete" command
 * writes an unclaimed row to offer_completions; Ready reports the rows, and Claim books the stored
 * amount and marks the row. Both ways of completing look for an existing row first, so a player
 * has one completion per offer.
 */
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/parse.h"
#include "engine/system/app_info.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/core/words.h"
#include "sandbox/servers/accounts.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/ledger.h"
#include "sandbox/servers/page.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

struct Offer {
    int id;
    const char* name;
    const char* instructions;
    // May have a fraction, which is shown in the list but dropped on completion: 12.9 is recorded
    // as 12 sats.
    double payout;
    double payoutBase;
    double conversionSeconds;
    /// A drawing of assets/art.
    const char* picture;
    bool featured;
};

constexpr std::array<Offer, 4> offers{{
    {101, "Reach level 5 in Gem Miner", "Install and reach level 5", 25, 25, 3600, "icons/prize_crystal_gem", true},
    {102, "Sign up for Piggy Saver", "Create an account", 12.9, 20, 600, "icons/prize_silver_piggy", true},
    {103, "Collect 1000 coins", "Play until you hold 1000 coins", 40, 40, 86400, "icons/coin_stack", false},
    {104, "Win the golden crown", "Finish the crown league", 150, 150, 604800, "icons/prize_golden_crown", false},
}};

// Knows the offers of the table and nothing else. The ids given to copies in long lists, such as
// 1004, yield null, so copies can be shown but not completed.
const Offer* OfferWithId(int id) {
    for (const Offer& offer : offers) {
        if (offer.id == id) return &offer;
    }
    return nullptr;
}

std::string Icon(const Call& call, const Offer& offer) {
    return call.PictureUrl(offer.picture);
}

// The id is passed apart from the offer because a copy has its own. The landing page is still
// built from the offer's id, so a copy's link opens the page of its original.
Json OfferRecord(const Call& call, const Offer& offer, int id) {
    const std::string longInstructions = fmt::format(
        "<div><b>{}</b><br><ol><li>Open the offer</li><li>{}</li></ol></div>--Sats arrive once the advertiser "
        "confirms the task.",
        offer.name, offer.instructions);
    // The longest conversion time is twice the usual one: 3600 seconds give 7200. Both icon sizes
    // use the same picture.
    return {{"id", id},
            {"name", offer.name},
            {"description", offer.instructions},
            {"tags", {{"tab", "games"}, {"tasks", Json::array()}, {"categories", Json::array({"games"})}}},
            {"payout", offer.payout},
            {"payout_base", offer.payoutBase},
            {"payout_name", "SATs"},
            {"landing_page", call.Url(fmt::format("/offers/{}", offer.id))},
            {"icon", Icon(call, offer)},
            {"icon_large", Icon(call, offer)},
            {"category", "games"},
            {"conversion_type", "cpa"},
            {"conversion_time", offer.conversionSeconds},
            {"max_conversion_time", offer.conversionSeconds * 2},
            {"conversion_instructions", offer.instructions},
            {"conversion_instructions_short", offer.instructions},
            {"conversion_instructions_long", longInstructions},
            {"end_date", ""},
            {"offer_status", "active"},
            {"button_text", "Start"}};
}

Reply OfferList(Call& call, bool featuredOnly) {
    ExpectGame(call.Parameter("gameId"));
    Json list = Json::array();
    // Beyond the four, copies of them with ids from 1000 on, for long lists.
    const int count = static_cast<int>(call.servers.switches.Number("offerwall_offers"));
    for (int i = 0; i < count; ++i) {
        // The index wraps around the table: with a count of 6, position 4 repeats the first offer
        // with id 1004 and position 5 the second with id 1005.
        const Offer& offer = offers[static_cast<std::size_t>(i) % offers.size()];
        const int id = i < static_cast<int>(offers.size()) ? offer.id : 1000 + i;
        // The comparison of ids keeps copies out of the featured list; they share the featured
        // mark of their original and would otherwise appear again.
        if (!featuredOnly || (offer.featured && id == offer.id)) list.push_back(OfferRecord(call, offer, id));
    }
    return Success({{"offers", list},
                    {"offerwall",
                     {{"name", "Sandbox offers"},
                      {"currency_name_singular", "SAT"},
                      {"currency_name_plural", "SATs"},
                      {"currency_sale", false},
                      {"support_url", call.Url("/offers/support")}}}});
}

// This and Featured fix the second argument of OfferList, because the router takes handlers that
// have the call as their one parameter.
Reply Data(Call& call) {
    return OfferList(call, false);
}

Reply Featured(Call& call) {
    return OfferList(call, true);
}

Reply Ready(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    Json completions = Json::array();
    // Ordering by rowid lists completions in the order in which they were recorded.
    for (const Json& row : call.db.Rows("SELECT * FROM offer_completions WHERE user = ? ORDER BY rowid", call.user)) {
        // The completion's own id serves as the transaction id as well. The offer's number is
        // stored as an integer and sent as text, and the claim time is reduced to true or false.
        completions.push_back({{"Id", row["id"]},
                               {"linkedUserId", row["user"]},
                               {"offerId", fmt::format("{}", row["offer"].get<int>())},
                               {"transactionId", row["id"]},
                               {"amount", row["amount"]},
                               {"claimed", !row["claimed"].is_null()}});
    }
    return Json{{"message", "Completed offers"}, {"data", completions}};
}

Reply Claim(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    const int offerId = static_cast<int>(call.body.Number("offerId"));
    // Looks for a completion of this player, so an offer that another player finished does not
    // count.
    const Json row = call.db.Row("SELECT * FROM offer_completions WHERE user = ? AND offer = ?", call.user, offerId);
    if (row.is_null()) throw Refusal(400, "This offer has not been completed");
    // A claim repeated after a lost answer is told that it succeeded; it is paid once.
    if (!row["claimed"].is_null()) return Json{{"success", true}, {"message", "Already claimed"}};
    // Pays the amount stored at completion, already a whole number, rather than the payout in the
    // table.
    call.ledger.Book(call.user, Currency::Sats, row["amount"].get<int>(), "REWARD", "Offer completed");
    // Setting the time is what sends a repeated claim to the early answer above.
    call.db.Run("UPDATE offer_completions SET claimed = ? WHERE id = ?", Timestamp(), row["id"]);
    return Json{{"success", true}, {"message", "Claimed"}};
}

Reply DevComplete(Call& call) {
    ExpectGame(call.body.Text("gameId"));
    // Text that is not a number gives no value and ends in the same 404 as a number without an
    // offer.
    const std::optional<int> offerId = TryParseInt(call.body.Text("offerId"));
    const Offer* offer = offerId ? OfferWithId(*offerId) : nullptr;
    if (!offer) throw Refusal(404, "Unknown offer");
    // Completing an offer again adds no row and still answers with success, so a claimed offer
    // does not become payable a second time. The payout is rounded down because Claim reads it as
    // an integer.
    if (call.db.Value("SELECT id FROM offer_completions WHERE user = ? AND offer = ?", call.user, offer->id)
            .is_null()) {
        call.db.Run("INSERT INTO offer_completions VALUES(?, ?, ?, ?, NULL)", NewId(), call.user, offer->id,
                    static_cast<int>(std::floor(offer->payout)));
    }
    return Json{{"message", "Completed"}, {"data", {{"success", true}, {"error", ""}}}};
}

Reply LandingPage(Call& call) {
    // The id comes from the path and may be any text; text that is no number and an unknown offer
    // both lead to the 404 page.
    const std::optional<int> id = TryParseInt(call.Parameter("offer"));
    const Offer* offer = id ? OfferWithId(*id) : nullptr;
    if (!offer) return Page("Offer", "<p>There is no such offer.</p>", 404);
    return Page(offer->name, fmt::format("<p>{}.</p><p>The sandbox completes offers with the command "
                                         "\"offer_complete {}\".</p>",
                                         offer->instructions, offer->id));
}

}  // namespace

void AddOfferwallRoutes(Servers& servers) {
    servers.db.Define(R"(CREATE TABLE IF NOT EXISTS offer_completions(id PRIMARY KEY, user, offer, amount, claimed))");
    // The default equals the size of the table, so copies appear only after the number is raised.
    servers.switches.DeclareNumber("offerwall_offers", 4, "How many offers the offerwall lists.");
    servers.switches.DeclareCommand(
        "offer_complete", "OFFER", "Completes an offer for the player, as its advertiser would.",
        [&servers](Words& words) {
            // The range is just a limit on the input; whether the offer exists is decided by the
            // table lookup that follows.
            const int offerId = words.NextInteger("an offer", 1, 1000000);
            const Offer* offer = OfferWithId(offerId);
            if (!offer) throw ArgumentError("There is no such offer");
            // Opened after the argument checks, so that it covers the search for an existing row
            // and the insert together.
            const Transaction transaction(servers.db);
            // A command has no call and so no signed-in user; it acts for the player that the
            // accounts name.
            const std::string user = servers.accounts.Player();
            if (servers.db.Value("SELECT id FROM offer_completions WHERE user = ? AND offer = ?", user, offerId)
                    .is_null()) {
                servers.db.Run("INSERT INTO offer_completions VALUES(?, ?, ?, ?, NULL)", NewId(), user, offerId,
                               static_cast<int>(std::floor(offer->payout)));
            }
        });
    Router& routes = servers.routes;
    routes.Add("GET /api/offerwall/data", Data);
    routes.Add("GET /api/offerwall/featured", Featured);
    routes.Add("GET /api/offerwall/ready", Ready);
    routes.Add("POST /api/offerwall/claim", Claim);
    routes.Add("POST /api/offerwall/dev/complete", DevComplete);
    routes.AddOpen("GET /offers/:offer", LandingPage);
}

}  // namespace sw::Sandbox

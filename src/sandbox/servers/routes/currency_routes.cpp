/*
 * Answers requests about a player's currencies: reading balances, changing them and paging through
 * the history. The plain changes share one wrapper, which reads the currency and amount from the
 * body, runs a small change function and answers with the balances that result. The change
 * functions differ in the pot they touch and in the sign they give the amount. State lives in the
 * ledger, so nothing is kept here between requests.
 */
#include <algorithm>
#include <string>

#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/currency_records.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr std::size_t historyPageSize = 50;

using Change = void (*)(Call& call, Currency currency, int amount);

/// A route that takes {currencyId, gameId, amount} and answers with the new balance record.
Router::Handler Changing(Change change) {
    // Captures the function pointer by value, so the handler stays valid after this function has
    // returned.
    return [change](Call& call) {
        const Currency currency = CurrencyWithId(call.body.Text("currencyId"));
        call.body.AnyText("gameId");
        // The change must run before the record is built, or the answer would carry the old
        // balance. The amount is passed as the body gives it; each change function chooses the
        // sign.
        change(call, currency, call.body.Amount());
        return Success(BalanceRecord(call, currency));
    };
}

void Spend(Call& call, Currency currency, int amount) {
    call.ledger.Book(call.user, currency, -amount, "SPEND", "Spent in the game");
}

void CreditOffer(Call& call, Currency currency, int amount) {
    call.body.Text("offerId");
    call.ledger.Grant(call.user, amount, currency, "Offer completed");
}

// The pot is a template argument rather than a parameter, so that each instantiation keeps the
// signature of Change and can be passed to Changing as a plain function pointer.
template <Pot pot>
void SetAside(Call& call, Currency currency, int amount) {
    call.ledger.Add(call.user, currency, pot, amount);
}

// Moves an amount from the pending pot to the player: giving 15 adds -15 to the pot and grants 15.
void GivePending(Call& call, Currency currency, int amount) {
    call.ledger.Add(call.user, currency, Pot::Pending, -amount);
    call.ledger.Grant(call.user, amount, currency, "Pending reward");
}

void RedeemLost(Call& call, Currency currency, int amount) {
    // The lost pot shrinks whether or not a credit follows, so the amount does not stay redeemable
    // when the early return below skips the grant.
    call.ledger.Add(call.user, currency, Pot::Lost, -amount);
    // A linked player's client sends these sats through the payment service itself.
    if (currency == Currency::Sats && !call.ledger.PaymentAccountOf(call.user).empty()) return;
    call.ledger.Grant(call.user, amount, currency, "Lost reward redeemed");
}

Reply Balance(Call& call) {
    return Success(BalanceRecord(call, CurrencyWithId(call.Parameter("currencyId"))));
}

Reply CheckPending(Call& call) {
    // Reads without changing anything. An amount equal to the pending balance passes. The refusal
    // carries status 200, unlike the 400 used for bad input, so a client has to look at the body
    // to see it.
    const double pending = call.ledger.Balance(call.user, CurrencyWithId(call.body.Text("currencyId")), Pot::Pending);
    if (pending < call.body.Amount()) throw Refusal(200, "Not that much is pending");
    return Success(Json::object());
}

Reply OldBalance(Call& call) {
    // The mere presence of "game-id" selects the pot; its value is not read here.
    const Pot pot = call.parameters.contains("game-id") ? Pot::OldOfGame : Pot::Old;
    return Json{{"success", true}, {"balance", call.ledger.Balance(call.user, Currency::Sats, pot)}};
}

Reply OldBalanceTransferred(Call& call) {
    const Currency currency = CurrencyWithId(call.body.Text("currencyId"));
    const Pot pot = call.body.Has("gameId") ? Pot::OldOfGame : Pot::Old;
    // Empties the pot by adding the negative of its whole balance: 75 becomes 75 - 75 = 0, and a
    // repeated request then adds zero. Nothing is credited to another pot here.
    call.ledger.Add(call.user, currency, pot, -call.ledger.Balance(call.user, currency, pot));
    return Success(BalanceRecord(call, currency));
}

/// A page of the history, newest first: the first unless the query names another ("page", from 1). Past the last page
/// the list is empty.
Reply Activity(Call& call) {
    const Currency currency = CurrencyWithId(call.Parameter("currencyId"));
    std::size_t page = 1;
    if (call.parameters.contains("page")) {
        const std::string text = call.Parameter("page");
        // The length and digit tests come before the conversion, so it never sees a number too
        // large for it: "1234567" fails on length, "-1" on its sign, and "0" passes both but fails
        // the lower bound.
        if (text.size() > 6 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoul(text) < 1) {
            throw Refusal(400, "The page is a whole number from 1");
        }
        page = std::stoul(text);
    }
    // Read once per request, so that all lines of one answer agree about showing keys.
    const bool showsKeys = call.servers.switches.Flag("history_keys");
    const Json description = CurrencyRecord(call, currency);
    const Json history = call.ledger.History(call.user, currency);
    Json transactions = Json::array();
    for (std::size_t line = (page - 1) * historyPageSize; line < history.size(); ++line) {
        if (transactions.size() == historyPageSize) break;
        const Json& entry = history[line];
        Json metadata{{"message", entry["message"]}};
        // The request that made the line, so that a client can tell that a payment whose answer it lost arrived.
        if (showsKeys && !entry["key"].get<std::string>().empty()) metadata["idempotencyKey"] = entry["key"];
        transactions.push_back({{"id", entry["id"]},
                                {"type", entry["type"]},
                                {"amount", entry["amount"]},
                                {"currencyId", description["id"]},
                                {"currency", description},
                                {"status", "COMPLETED"},
                                {"metadata", metadata},
                                {"createdAt", entry["createdAt"]}});
    }
    // The page count is rounded up: 101 lines give (101 + 49) / 50 = 3, 100 lines give 2, and an
    // empty history gives 0.
    const Json pagination{{"total", history.size()},
                          {"page", page},
                          {"limit", historyPageSize},
                          {"totalPages", (history.size() + historyPageSize - 1) / historyPageSize}};
    return Success({{"transactions", transactions}, {"pagination", pagination}});
}

}  // namespace

void AddCurrencyRoutes(Servers& servers) {
    // Activity reads the flag under this same name, so the two must change together.
    servers.switches.DeclareFlag("history_keys", true,
                                 "The activity shows the \"Idempotency-Key\" of the request that made a line.");
    Router& routes = servers.routes;
    routes.Add("GET /api/web3/currency/balance", Balance);
    routes.Add("POST /api/web3/currency/spend", Changing(Spend));
    routes.Add("POST /api/web3/currency/offer", Changing(CreditOffer));
    routes.Add("POST /api/web3/currency/pending", Changing(SetAside<Pot::Pending>));
    routes.Add("POST /api/web3/currency/pending/give", Changing(GivePending));
    routes.Add("POST /api/web3/currency//pending/check", CheckPending);  // Clients send the doubled slash.
    routes.Add("POST /api/web3/currency/lost", Changing(SetAside<Pot::Lost>));
    routes.Add("POST /api/web3/currency/lost/redeem", Changing(RedeemLost));
    routes.Add("GET /api/web3/currency/old-balance", OldBalance);
    routes.Add("POST /api/web3/currency/old-balance/transferred", OldBalanceTransferred);
    routes.Add("GET /api/web3/currency/activity", Activity);
}

}  // namespace sw::Sandbox

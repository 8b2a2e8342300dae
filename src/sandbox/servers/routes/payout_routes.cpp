/*
 * Lets a player turn ORV into sats and take sats out through a withdrawal link. `Withdraw` creates
 * a secret and wraps it in a link; the wallet opens that link at `DescribeLink`, then calls the
 * callback it is given, `ClaimLink`, with the same `k1`. These two know the cash-out by its secret
 * alone, not by `call.user`. Links and limits are kept by `cashOuts`, while the exchange books
 * straight to `ledger`.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/crypto.h"
#include "base/text.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/page.h"
#include "sandbox/servers/pictures.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr double defaultSatsPerOrv = 2;
// 64 bits wide so that the product in `DescribeLink` is too: 3,000,000 sats are 3,000,000,000
// millisats, more than a 32-bit int holds.
constexpr std::int64_t millisatsPerSat = 1000;

void ExpectSats(const Call& call) {
    if (call.body.Text("currencyId") != "1") throw Refusal(400, "Only sats can be paid");
}

Reply Limit(Call& call) {
    CashOuts& cashOuts = call.servers.cashOuts;
    return Success(
        {{"dailyWithdrawLimit", cashOuts.DailyAllowance()}, {"limitLeft", cashOuts.AllowanceLeft(call.user)}});
}

Reply Withdraw(Call& call) {
    ExpectSats(call);
    const std::string secret = call.servers.cashOuts.CreateLink(call.user, call.body.Amount());
    const std::string link = Replace(call.Url("/lnurl/withdraw?k1=" + secret), "http://", "lnurlw://");
    // The request's older form has no device text, and is answered with one more envelope.
    if (!call.body.Has("deviceFingerprint")) return Success(Success({{"lnurl", link}}));
    ExpectGame(call.body.Text("gameId"));
    DecryptRequestToken(call.body.Text("deviceFingerprint"));
    return Success({{"lnurl", link}, {"qrCode", "data:image/png;base64," + ToBase64(QrCodePng(link))}});
}

Reply DescribeLink(Call& call) {
    const std::string secret = call.Parameter("k1");
    const std::int64_t millisats = call.servers.cashOuts.AmountOf(secret) * millisatsPerSat;
    // Equal bounds leave the wallet no choice of amount: it takes the whole cash-out.
    return Json{{"tag", "withdrawRequest"},
                {"callback", call.Url("/lnurl/claim")},
                {"k1", secret},
                {"defaultDescription", "Sparkwheel cash-out"},
                {"minWithdrawable", millisats},
                {"maxWithdrawable", millisats}};
}

Reply ClaimLink(Call& call) {
    call.servers.cashOuts.Claim(call.Parameter("k1"));
    return Json{{"status", "OK"}};
}

/// The amount is in ORV and the currency is the one to buy. A refusal comes with 200, so that the player sees its text.
Reply Exchange(Call& call) {
    ExpectSats(call);
    const int orv = call.body.Amount();
    // Rounded down to whole sats: at a rate of 0.5, 3 ORV buy 1 sat, while 1 ORV buys 0 and is
    // refused below.
    const double sats = std::floor(orv * call.servers.switches.Number("exchange_rate"));
    if (orv > call.ledger.Balance(call.user, Currency::Orv)) throw Refusal(200, "Not enough ORV");
    if (sats < 1 || sats > std::numeric_limits<int>::max()) throw Refusal(200, "This amount cannot be exchanged");
    // The refusals above come before either booking, so they leave both balances as they were.
    // Their upper bound also keeps the cast to int below in range.
    call.ledger.Book(call.user, Currency::Orv, -orv, "CONVERT", fmt::format("Exchanged for {} sats", sats));
    call.ledger.Book(call.user, Currency::Sats, sats, "CONVERT", fmt::format("Exchanged from {} ORV", orv));
    return Success({{"satsAmount", static_cast<int>(sats)}});
}

Reply ExchangeRate(Call& call) {
    return Success({{"rate", call.servers.switches.Number("exchange_rate")}});
}

Reply DownloadLink(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    return Success({{"downloadLink", call.Url("/wallet-download")}});
}

Reply DownloadPage(Call&) {
    return Page("Get a wallet", "<p>There is nothing to install: the sandbox's own wallet claims your cash-outs.</p>");
}

}  // namespace

void AddPayoutRoutes(Servers& servers) {
    // The handlers read the switch at each request, so a change applies to the next exchange.
    servers.switches.DeclareNumber("exchange_rate", defaultSatsPerOrv, "The sats that one ORV buys.");
    Router& routes = servers.routes;
    routes.Add("GET /api/web3/currency/withdraw/limit", Limit);
    routes.Add("POST /api/web3/currency/withdraw", Withdraw);
    routes.Add("POST /api/web3/currency/exchange", Exchange);
    routes.Add("GET /api/web3/currency/exchange/rate", ExchangeRate);
    routes.Add("GET /api/web3/currency/downloadLink", DownloadLink);
    routes.AddOpen("GET /wallet-download", DownloadPage);
    routes.AddOpen("GET /lnurl/withdraw", DescribeLink);
    routes.AddOpen("GET /lnurl/claim", ClaimLink);
}

}  // namespace sw::Sandbox

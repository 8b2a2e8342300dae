/*
 * Issues ad tokens and exchanges each once for Orv. Token stores a secret with its user and
 * expiry; Verify deletes that row and credits the ledger in the same transaction of the request,
 * so a failed grant leaves the token usable.
 */
#include <cmath>

#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr int tokenLifeSeconds = 300;
constexpr double orvPerDollar = 100;
constexpr double highestRevenue = 1000;

Reply Token(Call& call) {
    const std::string type = call.body.Text("adType");
    if (type != "rewarded" && type != "interstitial" && type != "banner") throw Refusal(400, "Unknown ad type");
    ExpectGame(call.body.Text("gameId"));
    return Success(call.db.Row("INSERT INTO ad_tokens VALUES(?, ?, ?) RETURNING token, expiresAt", NewSecret(),
                               call.user, Timestamp(tokenLifeSeconds)));
}

Reply Verify(Call& call) {
    ExpectGame(call.body.Text("gameId"));
    const double revenue = call.body.Number("revenue");
    if (revenue < 0 || revenue > highestRevenue) throw Refusal(400, "Implausible revenue");
    // The deletion is check and use in one: a second attempt, another user's token or an expired
    // one removes no row and is refused.
    if (!call.db.Run("DELETE FROM ad_tokens WHERE token = ? AND user = ? AND expiresAt >= ?", call.body.Text("token"),
                     call.user, Timestamp())) {
        throw Refusal(400, "This ad token is unknown, used or expired");
    }
    // Revenue 0.026 gives 2.6, rounded to 3 Orv. Revenue 0.004 rounds to 0: the token is spent,
    // nothing is booked and currentAdded is false.
    const double orv = std::round(revenue * orvPerDollar);
    if (orv > 0) call.ledger.Grant(call.user, orv, Currency::Orv, "Watched an ad");
    return Success({{"rewardedAmount", orv}, {"currentAdded", orv > 0}});
}

}  // namespace

void AddAdvertisementRoutes(Servers& servers) {
    servers.db.Define("CREATE TABLE IF NOT EXISTS ad_tokens(token PRIMARY KEY, user, expiresAt)");
    servers.routes.Add("POST /api/web3/advertisements/token", Token);
    servers.routes.Add("POST /api/web3/advertisements/verify", Verify);
}

}  // namespace sw::Sandbox

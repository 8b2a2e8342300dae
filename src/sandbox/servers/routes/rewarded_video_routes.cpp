#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "engine/system/app_info.h"
#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

/// What a watched video pays a player who is not linked to the payment service.
constexpr int videoSats = 2;
/// How old a proof may be.
constexpr double proofSeconds = 600;

/// Takes {"payload": the encrypted {timestamp, adType, gameId}}, once per proof.
Reply CreditVideo(Call& call) {
    const std::string payload = call.body.Text("payload");
    Json proof;
    try {
        proof = Json::parse(DecryptRequestToken(payload));
    } catch (const Json::exception&) {
        throw Refusal(400, "The proof cannot be read");
    }
    const Fields fields(proof);
    if (fields.Text("adType") != "rv") throw Refusal(400, "Not a rewarded video");
    ExpectGame(fields.Text("gameId"));
    const std::optional<DateTime> at = DateTime::TryParse(fields.Text("timestamp"), DateKind::Utc);
    if (!at || std::abs((DateTime::UtcNow() - *at).TotalSeconds()) > proofSeconds) {
        throw Refusal(400, "The proof is too old");
    }
    if (!call.db.Run("INSERT OR IGNORE INTO video_proofs VALUES(?, ?, ?)", payload, call.user, Timestamp())) {
        throw Refusal(409, "That video has been paid already");
    }
    call.ledger.Grant(call.user, videoSats, Currency::Sats, "Rewarded video");
    return Json{{"success", true}, {"message", "Sats added"}};
}

}  // namespace

void AddRewardedVideoRoutes(Servers& servers) {
    servers.db.Define("CREATE TABLE IF NOT EXISTS video_proofs(payload PRIMARY KEY, user, at)");
    servers.routes.Add("POST /api/web3/currency/rv", CreditVideo);
}

}  // namespace sw::Sandbox

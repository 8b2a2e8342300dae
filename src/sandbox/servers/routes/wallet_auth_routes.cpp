/*
 * Signs a wallet in by a challenge. Payload stores a message and returns the fields it was made
 * from; the client signs the message and sends the fields back to Login, which rebuilds the text
 * and looks it up. Both use MessageFor, so the lookup depends on the fields coming back as they
 * were sent. ConnectWallet is separate and exchanges a browser login's token for a wallet key.
 */
#include <fmt/format.h>

#include "engine/settings.h"
#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"
#include "sandbox/wallet/wallet_key.h"

namespace sw::Sandbox {
namespace {

constexpr int payloadLifeSeconds = 600;

/// The sign-in message of EIP-4361.
std::string MessageFor(const Fields& payload) {
    // The wallet signs this text on its side, so every space, line break and the order of the
    // lines count. Any difference makes Verify fail.
    return fmt::format(
        "{} wants you to sign in with your Ethereum account:\n{}\n\n{}\n\nURI: {}\nVersion: {}\nChain ID: {}\n"
        "Nonce: {}\nIssued At: {}\nExpiration Time: {}\nNot Before: {}",
        payload.Text("domain"), payload.Text("address"), payload.Text("statement"), payload.Text("uri"),
        payload.Text("version"), payload.Text("chain_id"), payload.Text("nonce"), payload.Text("issued_at"),
        payload.Text("expiration_time"), payload.Text("invalid_before"));
}

Reply Payload(Call& call) {
    // Taken once, so that "issued_at" and "invalid_before" are equal and the message is valid from
    // its first moment.
    const std::string now = Timestamp();
    const Json payload{{"address", call.Parameter("address")},
                       {"chain_id", call.Parameter("chainId")},
                       {"domain", call.request.Header("host")},
                       {"expiration_time", Timestamp(payloadLifeSeconds)},
                       {"invalid_before", now},
                       {"issued_at", now},
                       {"nonce", NewSecret()},
                       {"statement", "Sign in to the Sparkwheel sandbox."},
                       {"version", "1"},
                       {"uri", call.Url("/")}};
    // The whole message is the table's key. Its fresh nonce keeps two requests for one address in
    // the same moment apart.
    call.db.Run("INSERT INTO sign_in_messages VALUES(?, ?)", MessageFor(Fields(payload)), payload["expiration_time"]);
    return payload;
}

Reply Login(Call& call) {
    const Fields payload = call.body.Object("payload");
    const std::string message = MessageFor(payload);
    // One statement both checks the message and uses it up, so a second login with the same
    // payload finds no row. The expiry is compared as text, which needs timestamps that sort in
    // order of time.
    if (!call.db.Run("DELETE FROM sign_in_messages WHERE message = ? AND expiresAt >= ?", message, Timestamp())) {
        throw Refusal(401, "This payload is unknown, used or expired");
    }
    const std::string address = payload.Text("address");
    // The address is part of the stored message, and the token is issued for it only once its
    // signature has been verified.
    if (!WalletKey::Verify(address, message, call.body.Text("signature"))) throw Refusal(401, "Invalid signature");
    return Json{{"success", true}, {"token", call.servers.accounts.IssueWalletToken(address)}};
}

/// What the wallet service's client asks to get a social account's wallet.
Reply ConnectWallet(Call& call) {
    // Both ids must match the settings before the login's token is looked at.
    if (call.body.Text("ecosystemId") != Settings::Get("wallet.ecosystem_id") ||
        call.body.Text("partnerId") != Settings::Get("wallet.partner_id")) {
        throw Refusal(403, "Unknown ecosystem partner");
    }
    const Fields login = call.body.Object("payload");
    return Json{{"key", call.servers.browserLogins.WalletKeyOf(login.Text("token"), login.Text("method"))}};
}

}  // namespace

void AddWalletAuthRoutes(Servers& servers) {
    servers.db.Define("CREATE TABLE IF NOT EXISTS sign_in_messages(message PRIMARY KEY, expiresAt)");
    servers.routes.AddOpen("GET /api/v1/auth/payload", Payload);
    servers.routes.AddOpen("POST /api/v1/auth/login", Login);
    servers.routes.AddOpen("POST /api/v1/wallet/connect", ConnectWallet);
}

}  // namespace sw::Sandbox


/*
 * Turns several kinds of sign-in, and the linking of a payment account, into a session made of the
 * user's record and a token. Each kind checks its own proof and then hands an identity to the
 * accounts. The identity starts with "wallet:", "payment:" or "games:", so equal ids from
 * different sources do not collide.
 */
#include "base/text.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

Json Session(const Call& call, const std::string& user) {
    Accounts& accounts = call.servers.accounts;
    return Success({{"user", accounts.Record(user)}, {"token", accounts.IssueToken(user)}});
}

/// A guest who signs in socially keeps everything: the social account takes the guest over.
std::string SignInWithWallet(const Call& call, const Fields& payload) {
    Accounts& accounts = call.servers.accounts;
    const std::string address = accounts.AddressOfWalletToken(payload.Text("thirdWebToken"));
    if (address.empty()) throw Refusal(401, "Invalid wallet token");
    const std::string method = call.servers.browserLogins.MethodOfWallet(address);
    const std::string identity = "wallet:" + address;
    // Without a known login method the wallet signs in by its address alone. With one, the method
    // is passed in upper case, and the present user is passed along just when that user is a
    // guest; otherwise an empty string is.
    const std::string user =
        method.empty() ? accounts.SignIn(identity)
                       : accounts.SignIn(identity, ToUpper(method), accounts.IsGuest(call.user) ? call.user : "");
    call.db.Run("UPDATE users SET walletAddress = ? WHERE id = ?", address, user);
    return user;
}

// Shared by the guest login, which passes an empty present user, and by Link, which passes the
// caller. The account has to exist before anything is signed in or linked.
std::string SignInWithPaymentAccount(const Call& call, const std::string& account, const std::string& present) {
    if (call.db.Row("SELECT id FROM payment_accounts WHERE id = ?", account).is_null()) {
        throw Refusal(401, "Unknown rewards user");
    }
    const std::string user = call.servers.accounts.SignIn("payment:" + account, Accounts::guest, present);
    call.ledger.Link(user, account);
    return user;
}

std::string SignInAsPaymentGuest(const Call& call, const Fields& payload) {
    const std::string account = payload.Text("zbdRewardId");
    // The name fills an empty username and never replaces one, so a player who already has a name
    // keeps it on later logins.
    const std::string name = payload.Text("zbdName");
    const std::string user = SignInWithPaymentAccount(call, account, "");
    // Without a name the client sends the account's id, which is a credential and must not become a public name.
    if (name != account) call.db.Run("UPDATE users SET username = ? WHERE id = ? AND username IS NULL", name, user);
    return user;
}

/// An authorization code is "<player id>.<anything>" and works once.
std::string SignInWithGameServices(const Call& call, const Fields& payload) {
    const std::string code = payload.Text("authCode");
    // The insert is also the check: the primary key makes a repeated code an ignored insert, and
    // the result then counts as false.
    if (!call.db.Run("INSERT OR IGNORE INTO used_auth_codes VALUES(?)", code)) throw Refusal(401, "Code already used");
    // Cuts at the last dot, so a player id may contain dots: "a.7.xyz" gives "a.7". A code without
    // a dot is used whole.
    return call.servers.accounts.SignIn("games:" + code.substr(0, code.rfind('.')));
}

Reply Login(Call& call) {
    const std::string type = call.body.Text("type");
    const Fields payload = call.body.Object("payload");
    // The game is checked before the type, for all kinds of login alike.
    ExpectGame(payload.Text("gameId"));
    if (type == "thirdweb") return Session(call, SignInWithWallet(call, payload));
    if (type == "zbd") return Session(call, SignInAsPaymentGuest(call, payload));
    if (type == "googleplay") return Session(call, SignInWithGameServices(call, payload));
    throw Refusal(400, "Unknown login type");
}

Reply Link(Call& call) {
    return Session(call, SignInWithPaymentAccount(call, call.body.Text("zbdRewardId"), call.user));
}

}  // namespace

void AddLoginRoutes(Servers& servers) {
    servers.db.Define("CREATE TABLE IF NOT EXISTS used_auth_codes(code PRIMARY KEY)");
    servers.routes.AddOpen("POST /api/web3/login", Login);
    servers.routes.AddOpen("POST /api/web3/zbd-rewards/link", Link);
}

}  // namespace sw::Sandbox

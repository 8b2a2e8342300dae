
/*
 * Answers requests about the player whom the call names as its user. Each handler ends with
 * UserRecord, after its change if it makes one, so the client gets the record as it now stands.
 */
#include "base/text.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr std::size_t longestName = 64;

Json UserRecord(const Call& call) {
    return call.servers.accounts.Record(call.user);
}

Reply Me(Call& call) {
    ExpectGame(call.Parameter("gameId"));
    return Success(UserRecord(call));
}

Reply Rename(Call& call) {
    const std::string name = call.body.Text("username");
    // The limit counts characters, not bytes: 64 pass and 65 are refused.
    if (Utf8Length(name) > longestName) throw Refusal(400, "The name is too long");
    call.db.Run("UPDATE users SET username = ? WHERE id = ?", name, call.user);
    return Success(UserRecord(call));
}

Reply MergeGuest(Call& call) {
    Accounts& accounts = call.servers.accounts;
    const std::string guest = accounts.UserOfToken(call.request.Header("guest-user-jwt"));
    // A token of this same user skips both the check and the merge. Otherwise the source must be a
    // guest, so that a full account isn't folded into another.
    if (guest != call.user) {
        if (!accounts.IsGuest(guest)) throw Refusal(400, "Invalid guest token");
        accounts.Merge(guest, call.user);
    }
    return Success(UserRecord(call));
}

}  // namespace

void AddUserRoutes(Servers& servers) {
    servers.routes.Add("GET /api/web3/me", Me);
    // UserRecord is the handler itself here, so this route asks for no "gameId", unlike Me.
    servers.routes.Add("GET /api/web3/authenticate", UserRecord);
    servers.routes.Add("POST /api/web3/username", Rename);
    servers.routes.Add("POST /api/web3/merge-guest", MergeGuest);
}

}  // namespace sw::Sandbox

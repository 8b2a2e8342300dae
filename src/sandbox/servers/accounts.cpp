/*
 * Keeps users, the identities that lead to them and their tokens in database tables. `SignIn`
 * turns an identity into a user by finding, attaching or creating one, and folds a guest into a
 * known user through `Merge`. Tokens are issued separately and resolved later; a wallet token
 * stores only an address, so its user is found through the identities at each lookup.
 */
#include "sandbox/servers/accounts.h"

#include "sandbox/core/ids.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/ledger.h"
#include "sandbox/servers/refusal.h"

namespace sw::Sandbox {

Accounts::Accounts(Database& db, Ledger& ledger) : db(db), ledger(ledger) {
    db.Define(R"(
        CREATE TABLE IF NOT EXISTS users(id PRIMARY KEY, authType, username, profileImage, walletAddress);
        CREATE TABLE IF NOT EXISTS identities(identity PRIMARY KEY, user);
        CREATE TABLE IF NOT EXISTS tokens(token PRIMARY KEY, user);
        CREATE TABLE IF NOT EXISTS wallet_tokens(token PRIMARY KEY, address))");
}

std::string Accounts::SignIn(const std::string& identity, std::string_view authType, const std::string& present) {
    // `Merge` opens its own transaction inside this one, so transactions must be able to nest.
    const Transaction transaction(db);
    std::string user = db.Text("SELECT user FROM identities WHERE identity = ?", identity);
    if (!user.empty()) {
        // Without the first test, a guest who signs in again with its own identity would be merged
        // into itself and then deleted. An empty `present` matches no user and so is no guest.
        if (present != user && IsGuest(present)) Merge(present, user);
        return user;
    }
    user = present.empty() ? NewId() : present;
    // Does nothing when `present` already has a row; a new id gets one with `authType`.
    db.Run("INSERT OR IGNORE INTO users(id, authType) VALUES(?, ?)", user, authType);
    // Only a guest takes on the new type. A user of any other type keeps it and merely gains an
    // identity.
    db.Run("UPDATE users SET authType = ? WHERE id = ? AND authType = ?", authType, user, guest);
    db.Run("INSERT INTO identities VALUES(?, ?)", identity, user);
    return user;
}

void Accounts::Merge(const std::string& guestUser, const std::string& user) {
    const Transaction transaction(db);
    ledger.Merge(guestUser, user);
    db.Reassign(guestUser, user);
    db.Run("DELETE FROM users WHERE id = ?", guestUser);
}

std::string Accounts::IssueToken(const std::string& user) {
    std::string token = NewSecret();
    db.Run("INSERT INTO tokens VALUES(?, ?)", token, user);
    return token;
}

std::string Accounts::IssueWalletToken(const std::string& address) {
    std::string token = NewSecret();
    db.Run("INSERT INTO wallet_tokens VALUES(?, ?)", token, address);
    return token;
}

std::string Accounts::UserOfToken(const std::string& token) {
    // A wallet token for address 0xab leads to the identity "wallet:0xab". Until that identity
    // exists the join yields no row, and the result is empty. Both halves share the one bound
    // value through `?1`.
    return db.Text(R"(SELECT user FROM tokens WHERE token = ?1 UNION ALL
                      SELECT user FROM wallet_tokens JOIN identities ON identity = 'wallet:' || address WHERE token = ?1)",
                   token);
}

std::string Accounts::AddressOfWalletToken(const std::string& token) {
    return db.Text("SELECT address FROM wallet_tokens WHERE token = ?", token);
}

bool Accounts::IsGuest(const std::string& user) {
    return db.Text("SELECT authType FROM users WHERE id = ?", user) == guest;
}

Json Accounts::Record(const std::string& user) {
    Json record = db.Row("SELECT id, authType, username, profileImage, walletAddress FROM users WHERE id = ?", user);
    const std::string paymentAccount = ledger.PaymentAccountOf(user);
    // Without a payment account the member is present as null, not as an empty text.
    record["zbdRewardId"] = paymentAccount.empty() ? Json() : Json(paymentAccount);
    return record;
}

std::string Accounts::Player() {
    // The highest rowid marks the newest token. Wallet tokens lie in another table and do not
    // count here.
    std::string user = db.Text("SELECT user FROM tokens ORDER BY rowid DESC LIMIT 1");
    if (user.empty()) throw Refusal(404, "Nobody has signed in to the sandbox yet");
    return user;
}

int Accounts::UserCount() {
    return db.Value("SELECT count(*) FROM users");
}

}  // namespace sw::Sandbox

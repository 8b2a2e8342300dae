/*
 * Follows a verifier code from its creation to a finished login. The status is not stored but
 * derived: a live code without a token is pending, one with a token is completed, and a code that
 * is past its time or has no row is expired. `Complete` ties the code to a method and account, and
 * `WalletKeyOf` goes from the token back through that pair to the wallet's key.
 */
#include "sandbox/servers/browser_logins.h"

#include "base/text.h"
#include "sandbox/core/ids.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/refusal.h"
#include "sandbox/wallet/wallet_key.h"

namespace sw::Sandbox {

BrowserLogins::BrowserLogins(Database& db) : db(db) {
    db.Define(R"(
        CREATE TABLE IF NOT EXISTS verifier_codes(code PRIMARY KEY, expiresAt, method, account, token);
        CREATE TABLE IF NOT EXISTS social_wallets(method, account, key, address, PRIMARY KEY(method, account)))");
}

Json BrowserLogins::CreateCode() {
    return db.Row("INSERT INTO verifier_codes(code, expiresAt) VALUES(?, ?) RETURNING code, expiresAt", NewSecret(),
                  Timestamp(codeLifeSeconds));
}

Json BrowserLogins::Status(const std::string& code) {
    // Expiry applies to completed codes as well, so a client has to collect its token within the
    // 600 seconds that began in `CreateCode`.
    const Json status = db.Row(R"(SELECT iif(token IS NULL, 'pending', 'completed') AS status, method, token
                                  FROM verifier_codes WHERE code = ? AND expiresAt >= ?)",
                               code, Timestamp());
    return status.is_null() ? Json{{"status", "expired"}} : status;
}

void BrowserLogins::Complete(const std::string& code, const std::string& method, const std::string& account) {
    if (method != "google" && method != "x") throw Refusal(400, "Unknown login method");
    if (IsBlank(account)) throw Refusal(400, "Enter the name of an account");
    const Transaction transaction(db);
    // A second completion finds "completed" here and gets 410, so a token that was handed out is
    // not replaced.
    if (Status(code)["status"] != "pending") throw Refusal(410, "This login has expired or is already done");
    db.Run("UPDATE verifier_codes SET method = ?, account = ?, token = ? WHERE code = ?", method, account, NewSecret(),
           code);
    const WalletKey key = WalletKey::Create();
    // A fresh key is made each time but dropped when the pair has a row already. "google" with
    // "player" therefore keeps the key and address of its first login.
    db.Run("INSERT OR IGNORE INTO social_wallets VALUES(?, ?, ?, ?)", method, account, key.Secret(), key.Address());
}

void BrowserLogins::Cancel(const std::string& code) {
    // Leaves a completed login alone. Once the row is gone, `Status` reports the code as expired.
    db.Run("DELETE FROM verifier_codes WHERE code = ? AND token IS NULL", code);
}

std::string BrowserLogins::PendingCode() {
    // Must keep to the conditions under which `Status` says "pending", or `Complete` would refuse
    // the code returned here.
    return db.Text("SELECT code FROM verifier_codes WHERE token IS NULL AND expiresAt >= ? ORDER BY rowid DESC LIMIT 1",
                   Timestamp());
}

std::string BrowserLogins::WalletKeyOf(const std::string& token, const std::string& method) {
    // The method has to match too: a token from a "google" login is refused for "x". Pending codes
    // cannot match, since a NULL token equals nothing in SQL.
    std::string key = db.Text(
        "SELECT key FROM verifier_codes JOIN social_wallets USING(method, account) WHERE token = ? AND method = ?",
        token, method);
    if (key.empty()) throw Refusal(401, "Invalid login token");
    return key;
}

std::string BrowserLogins::MethodOfWallet(const std::string& address) {
    return db.Text("SELECT method FROM social_wallets WHERE address = ?", address);
}

}  // namespace sw::Sandbox

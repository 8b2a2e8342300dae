#pragma once

#include <string>

#include "base/json.h"

namespace sw::Sandbox {

class Database;

/// Verifier codes, and the social accounts that players choose for them in the browser.
class BrowserLogins {
public:
    static constexpr int codeLifeSeconds = 600;
    static constexpr auto defaultAccount = "player";

    explicit BrowserLogins(Database& db);

    /// {code, expiresAt}
    Json CreateCode();
    /// {status: "pending" | "completed" | "expired", method, token}. An unknown code counts as expired.
    Json Status(const std::string& code);
    /// What the login page does. The same method and account always lead to the same wallet.
    /// Throws `Refusal` unless the code is pending.
    void Complete(const std::string& code, const std::string& method = "google",
                  const std::string& account = defaultAccount);
    /// Makes a pending code expire now.
    void Cancel(const std::string& code);
    /// The newest pending code; empty when there is none.
    std::string PendingCode();

    /// The wallet key of the account that a completed login's token stands for. Throws `Refusal` for a wrong token.
    std::string WalletKeyOf(const std::string& token, const std::string& method);
    /// "google" or "x"; empty for a guest's wallet.
    std::string MethodOfWallet(const std::string& address);

private:
    Database& db;
};

}  // namespace sw::Sandbox

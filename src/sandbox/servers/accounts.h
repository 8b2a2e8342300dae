#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace sw::Sandbox {

class Database;
class Ledger;

/// The platform's users, the identities that lead to them, and their bearer tokens.
class Accounts {
public:
    static constexpr std::string_view guest = "GUEST";

    Accounts(Database& db, Ledger& ledger);

    /// The user of an identity ("wallet:0x..."). An unknown identity gets a new user, unless `present` names one to
    /// attach it to; a known one takes over `present` if that is a guest.
    std::string SignIn(const std::string& identity, std::string_view authType = guest, const std::string& present = "");
    /// Gives `user` all that the guest has, with its identities and tokens, and removes the guest.
    void Merge(const std::string& guestUser, const std::string& user);

    std::string IssueToken(const std::string& user);
    /// A token of the wallet-authentication server. It serves as a bearer once its wallet has signed in.
    std::string IssueWalletToken(const std::string& address);
    /// Both are empty for an unknown token.
    std::string UserOfToken(const std::string& token);
    std::string AddressOfWalletToken(const std::string& token);

    bool IsGuest(const std::string& user);
    /// The user as the platform reports it.
    Json Record(const std::string& user);
    /// Whoever signed in last: the player, for tests and scripts. Throws `Refusal` when nobody has.
    std::string Player();
    int UserCount();

private:
    Database& db;
    Ledger& ledger;
};

}  // namespace sw::Sandbox

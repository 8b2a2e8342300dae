#pragma once

#include <string>
#include <string_view>

namespace sw::Sandbox {

class Database;
class Ledger;
class Switches;

/// Sats on their way to a wallet, within the daily allowance (the switch "allowance").
///
/// Making a withdraw link takes nothing: the sats leave when a wallet claims it, so a link that never reaches the
/// player costs nothing. What cannot be paid throws `Refusal`.
class CashOuts {
public:
    CashOuts(Database& db, Ledger& ledger, Switches& switches);

    double DailyAllowance() const;
    double AllowanceLeft(const std::string& owner);
    /// Pays at once, as the payment service's own page does.
    void Pay(const std::string& owner, int sats);

    /// Returns the link's secret.
    std::string CreateLink(const std::string& user, int sats);
    /// `link` is a whole link or its secret.
    int AmountOf(std::string_view link);
    /// Returns the sats paid. A link pays once.
    int Claim(std::string_view link);
    /// The secret of the newest link that is not claimed; empty when there is none.
    std::string OpenLink();

private:
    void ExpectPayable(const std::string& owner, int sats);

    Database& db;
    Ledger& ledger;
    const Switches& switches;
};

}  // namespace sw::Sandbox

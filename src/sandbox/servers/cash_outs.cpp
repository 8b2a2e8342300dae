/*
 * Pays out sats, either at once or through a link that is claimed later. `ExpectPayable` runs when
 * a link is made and again in `Pay`, because a link reserves nothing and the balance or allowance
 * may have shrunk in between. `Claim` reads the amount, removes the link and pays, all inside one
 * transaction.
 */
#include "sandbox/servers/cash_outs.h"

#include <algorithm>

#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/ledger.h"
#include "sandbox/servers/refusal.h"

namespace sw::Sandbox {
namespace {

constexpr double defaultAllowance = 1000;

std::string_view SecretOf(std::string_view link) {
    // Without a "=", `rfind` gives `npos`, and adding 1 wraps to 0, so a bare secret comes back
    // whole. A link ending in "k=abc" gives "abc".
    return link.substr(link.rfind('=') + 1);
}

}  // namespace

CashOuts::CashOuts(Database& db, Ledger& ledger, Switches& switches) : db(db), ledger(ledger), switches(switches) {
    db.Define("CREATE TABLE IF NOT EXISTS withdraw_links(secret PRIMARY KEY, user, sats)");
    switches.DeclareNumber("allowance", defaultAllowance, "The sats that a player may cash out in a day (UTC).");
}

double CashOuts::DailyAllowance() const {
    return switches.Number("allowance");
}

double CashOuts::AllowanceLeft(const std::string& owner) {
    // Stays at 0 when the switch is lowered during the day: an allowance of 500 after 800 sats
    // paid gives 0, not -300.
    return std::max(0.0, DailyAllowance() - ledger.CashedOut(owner, Today()));
}

void CashOuts::Pay(const std::string& owner, int sats) {
    const Transaction transaction(db);
    ExpectPayable(owner, sats);
    ledger.Book(owner, Currency::Sats, -sats, "TRANSFER", "Cashed out");
}

std::string CashOuts::CreateLink(const std::string& user, int sats) {
    ExpectPayable(user, sats);
    std::string secret = NewSecret();
    db.Run("INSERT INTO withdraw_links VALUES(?, ?, ?)", secret, user, sats);
    return secret;
}

int CashOuts::AmountOf(std::string_view link) {
    // An unknown secret yields null, which has to be caught before the conversion to int.
    const Json sats = db.Value("SELECT sats FROM withdraw_links WHERE secret = ?", SecretOf(link));
    if (sats.is_null()) throw Refusal(404, "This link is unknown or has been claimed");
    return sats;
}

int CashOuts::Claim(std::string_view link) {
    const Transaction transaction(db);
    const int sats = AmountOf(link);
    // Removing the link also returns whom to charge. A second claim no longer finds the row and
    // ends in `AmountOf` with 404.
    Pay(db.Text("DELETE FROM withdraw_links WHERE secret = ? RETURNING user", SecretOf(link)), sats);
    return sats;
}

std::string CashOuts::OpenLink() {
    return db.Text("SELECT secret FROM withdraw_links ORDER BY rowid DESC LIMIT 1");
}

// The allowance is tested first, so a request that exceeds both limits is refused for the
// allowance. With 1000 a day and 300 cashed out, 701 fails here while 700 goes on to the balance.
void CashOuts::ExpectPayable(const std::string& owner, int sats) {
    // Clients recognise this refusal by its wording, slip included.
    if (sats > AllowanceLeft(owner)) throw Refusal(400, "You must have an remaining allowance to withdraw this much");
    if (sats > ledger.Balance(owner)) throw Refusal(400, "Insufficient balance");
}

}  // namespace sw::Sandbox

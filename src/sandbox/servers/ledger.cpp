/*
 * Keeps balances and their history in SQL tables. Each owner is first mapped by HolderOf to the
 * holder whose rows count, which is how a linked user and the payment account share one sats
 * balance. Book changes a pot through Add and records the line, while Link and Merge move rows
 * between holders. Methods with several writes open a Transaction, so a Refusal halfway leaves
 * nothing behind.
 */
#include "sandbox/servers/ledger.h"

#include "sandbox/core/ids.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/refusal.h"

namespace sw::Sandbox {

Currency CurrencyWithId(std::string_view id) {
    if (id == "1") return Currency::Sats;
    if (id == "2") return Currency::Orv;
    if (id == "3") return Currency::Points;
    throw Refusal(400, "Unknown currency");
}

Ledger::Ledger(Database& db) : db(db) {
    // A line in `history_keys` is the rowid of its line in `history`.
    db.Define(R"(
        CREATE TABLE IF NOT EXISTS pots(holder, currency, pot, amount NUMERIC, PRIMARY KEY(holder, currency, pot));
        CREATE TABLE IF NOT EXISTS history(holder, currency, type, amount NUMERIC, message, createdAt);
        CREATE TABLE IF NOT EXISTS history_keys(line INTEGER PRIMARY KEY, key);
        CREATE TABLE IF NOT EXISTS payment_links(user PRIMARY KEY, account))");
}

double Ledger::Balance(const std::string& owner, Currency currency, Pot pot) {
    // Unlike sum(), total() gives 0.0 when no row matches, so an unknown owner has a balance of
    // zero rather than null.
    return db.Value("SELECT total(amount) FROM pots WHERE holder = ? AND currency = ? AND pot = ?",
                    HolderOf(owner, currency, pot), currency, pot);
}

void Ledger::Book(const std::string& owner, Currency currency, double amount, std::string_view type,
                  std::string_view message, std::string_view key) {
    const Transaction transaction(db);
    Add(owner, currency, Pot::Balance, amount);
    db.Run("INSERT INTO history VALUES(?, ?, ?, ?, ?, ?)", HolderOf(owner, currency), currency, type, amount, message,
           Timestamp());
    // Relies on the history line being the last insert on this connection; another insert in
    // between would attach the key to the wrong row.
    if (!key.empty()) db.Run("INSERT INTO history_keys VALUES(last_insert_rowid(), ?)", key);
}

void Ledger::Grant(const std::string& owner, double amount, Currency currency, std::string_view message,
                   std::string_view key) {
    Book(owner, currency, amount, "REWARD", message, key);
}

void Ledger::Add(const std::string& owner, Currency currency, Pot pot, double amount) {
    const Transaction transaction(db);
    const double sum = Balance(owner, currency, pot) + amount;
    // Taking 80 from 50 gives -30 and is refused; taking exactly 50 leaves 0 and passes.
    if (sum < 0) throw Refusal(400, "Insufficient balance");
    db.Run("REPLACE INTO pots VALUES(?, ?, ?, ?)", HolderOf(owner, currency, pot), currency, pot, sum);
}

Json Ledger::History(const std::string& owner, Currency currency) {
    return db.Rows(R"(SELECT CAST(history.rowid AS TEXT) AS id, type, amount, message, coalesce(key, '') AS key,
                             createdAt
                      FROM history LEFT JOIN history_keys ON line = history.rowid
                      WHERE holder = ? AND currency = ? ORDER BY history.rowid DESC)",
                   HolderOf(owner, currency), currency);
}

double Ledger::CashedOut(const std::string& owner, std::string_view day) {
    // Transfers out are booked as negative amounts, so lines of -300 and -200 count as 500. Times
    // are compared as text.
    return db.Value("SELECT total(-amount) FROM history WHERE holder = ? AND type = 'TRANSFER' AND createdAt >= ?",
                    HolderOf(owner, Currency::Sats), day);
}

std::string Ledger::PaymentAccountOf(const std::string& user) {
    return db.Text("SELECT account FROM payment_links WHERE user = ?", user);
}

void Ledger::Link(const std::string& user, const std::string& paymentAccount) {
    const Transaction transaction(db);
    // The old link goes first and the new one comes last, so that in between HolderOf(user) is the
    // user. With the new link already in place, both Adds would hit the payment account. Sats that
    // lie in a previously linked account stay there.
    db.Run("DELETE FROM payment_links WHERE user = ?", user);
    const double sats = Balance(user);
    Add(user, Currency::Sats, Pot::Balance, -sats);
    Add(paymentAccount, Currency::Sats, Pot::Balance, sats);
    db.Run("UPDATE history SET holder = ? WHERE holder = ? AND currency = ?", paymentAccount, user, Currency::Sats);
    db.Run("INSERT INTO payment_links VALUES(?, ?)", user, paymentAccount);
}

void Ledger::Merge(const std::string& from, const std::string& to) {
    const Transaction transaction(db);
    // Where both hold the same pot the amounts are added: 30 from `from` and 20 of `to` make 50.
    // The rows of `from` must then go, or they would count twice.
    db.Run(R"(INSERT INTO pots SELECT ?, currency, pot, amount FROM pots WHERE holder = ?
              ON CONFLICT DO UPDATE SET amount = amount + excluded.amount)",
           to, from);
    db.Run("DELETE FROM pots WHERE holder = ?", from);
    db.Run("UPDATE history SET holder = ? WHERE holder = ?", to, from);
    // The device in use sends its rewards to the payment account of `from`, so that link is the one to keep.
    std::string account = PaymentAccountOf(from);
    if (account.empty()) account = PaymentAccountOf(to);
    if (!account.empty()) Link(to, account);
}

std::string Ledger::HolderOf(const std::string& owner, Currency currency, Pot pot) {
    // Only the sats balance moves to the payment account; other currencies and pots stay under the
    // owner. The link is followed once, not in a chain.
    if (currency != Currency::Sats || pot != Pot::Balance) return owner;
    const std::string account = PaymentAccountOf(owner);
    return account.empty() ? owner : account;
}

}  // namespace sw::Sandbox

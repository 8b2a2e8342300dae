#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace sw::Sandbox {

class Database;

enum class Currency { Sats = 1, Orv = 2, Points = 3 };

/// Throws `Refusal` unless `id` is "1", "2" or "3".
Currency CurrencyWithId(std::string_view id);

/// Amounts that are kept beside a balance. `Old` and `OldOfGame` wait for the client to move them to the payment
/// service.
enum class Pot { Balance, Pending, Lost, Old, OldOfGame };

/// Who holds what, and how it came about.
///
/// An owner is a user of the platform or an account of the payment service. A linked user's sats lie in the payment
/// account, so both servers always report the same balance. Taking more than there is throws `Refusal`.
class Ledger {
public:
    explicit Ledger(Database& db);

    double Balance(const std::string& owner, Currency currency = Currency::Sats, Pot pot = Pot::Balance);
    /// Changes the balance by `amount`, which may be negative, and writes a line of history.
    /// `type` is "REWARD", "SPEND", "CONVERT" or "TRANSFER"; the player reads `message`. A non-empty `key` is the
    /// "Idempotency-Key" of the request that made the change, kept with the line so that its sender can find it.
    void Book(const std::string& owner, Currency currency, double amount, std::string_view type,
              std::string_view message, std::string_view key = {});
    void Grant(const std::string& owner, double amount, Currency currency = Currency::Sats,
               std::string_view message = "Sandbox gift", std::string_view key = {});
    /// Changes a pot without a line of history.
    void Add(const std::string& owner, Currency currency, Pot pot, double amount);

    /// Rows of {id, type, amount, message, key, createdAt}, newest first; `key` is empty where none was kept.
    Json History(const std::string& owner, Currency currency);
    /// The sats that left for a wallet since the start of `day` ("2026-01-15"), or ever.
    double CashedOut(const std::string& owner, std::string_view day = "");

    /// Empty for a user who is not linked.
    std::string PaymentAccountOf(const std::string& user);
    void Link(const std::string& user, const std::string& paymentAccount);
    /// Hands all that `from` holds, and its link, to `to`.
    void Merge(const std::string& from, const std::string& to);

private:
    std::string HolderOf(const std::string& owner, Currency currency, Pot pot = Pot::Balance);

    Database& db;
};

}  // namespace sw::Sandbox

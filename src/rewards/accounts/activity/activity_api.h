#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/json.h"
#include "base/task.h"
#include "rewards/core/api/currency_records.h"

namespace sw::TindraWeb3SDK {

enum class TransactionType { DEFAULT = 0, REWARD = 1, CONVERT = 2, SPEND = 3, TRANSFER = 4 };
SW_DESCRIBE_ENUM(TransactionType, DEFAULT, REWARD, CONVERT, SPEND, TRANSFER)

struct TransactionMetadata {
    static void Describe(TypeBuilder<TransactionMetadata>& type);

    std::string message;
    /// The "Idempotency-Key" of the payment that made the entry, where the server keeps it.
    std::string idempotencyKey;
};

struct TransactionData {
    static void Describe(TypeBuilder<TransactionData>& type);

    /// A time without a zone is local. Empty when `createdAt` cannot be read.
    std::optional<DateTime> CreatedAtDate() const { return DateTime::TryParse(createdAt); }

    std::string id;
    /// "REWARD", "CONVERT", "SPEND" and others.
    std::string type;
    double amount = 0;
    std::string currencyId;
    CurrencyMetaData currency;
    std::string status;
    TransactionMetadata metadata;
    /// The rows go by `type`.
    TransactionType transactionType = TransactionType::DEFAULT;
    std::string createdAt;
};

struct ActivityPagination {
    static void Describe(TypeBuilder<ActivityPagination>& type);

    int total = 0;
    int page = 0;
    int limit = 0;
    int totalPages = 0;
};

struct ActivityBody {
    static void Describe(TypeBuilder<ActivityBody>& type);

    std::vector<TransactionData> transactions;
    ActivityPagination pagination;
};

struct ActivityData {
    static void Describe(TypeBuilder<ActivityData>& type);

    bool success = false;
    std::optional<ActivityBody> data;
};

/// An entry of the history as payments are judged by it, read on its own, so that one that the client cannot read
/// spoils no other. A member is empty where the server sent none, or sent it otherwise than the record says.
struct ActivityEntry {
    /// Also an id sent as a whole number, as its digits.
    std::string id;
    std::optional<std::string> type;
    /// Also from a text that holds nothing but a number. Always finite.
    std::optional<double> amount;
    std::optional<std::string> message;
    std::optional<std::string> idempotencyKey;
    /// The whole entry reads as a `TransactionData`, its amount a number.
    bool isWhole = false;
};

/// A page of the history as payments are judged by it. Its pagination holds only what the page gave as whole numbers,
/// and 0 for the rest.
struct ActivityPage {
    std::vector<ActivityEntry> entries;
    ActivityPagination pagination;
};

class ActivityAPI {
public:
    /// The first page of a currency's history, newest first, as the window shows it. A failure is logged and gives
    /// nothing.
    static Task<std::optional<ActivityData>> GetActivity(std::string currencyId);
    /// A page (from 1) of the history, asked of the server even where an answer of the last seconds is kept, by which
    /// payments are judged. Nothing where it failed, or where its envelope or its list of entries cannot be read; an
    /// entry that cannot be read is kept as far as it can be. Its log tells only the page's size: the pages are long
    /// and are read with every payment.
    static Task<std::optional<ActivityPage>> ReadPage(std::string currencyId, int page);
    /// The address of every read of a history, without its query.
    static std::string Address();
    /// Page `page` as `ReadPage` reads it from the body of the server's answer, which is null where there was none.
    static std::optional<ActivityPage> ReadPageBody(const Json& body, int page);
};

}  // namespace sw::TindraWeb3SDK

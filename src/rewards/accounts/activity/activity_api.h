#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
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

class ActivityAPI {
public:
    /// A page of a currency's history, newest first: the first, as the window shows it, unless `page` (from 1) names a
    /// later one. A failure is logged and gives nothing. `fresh` asks the server even where an answer of the last
    /// seconds is kept.
    static Task<std::optional<ActivityData>> GetActivity(std::string currencyId, bool fresh = false, int page = 1);
};

}  // namespace sw::TindraWeb3SDK

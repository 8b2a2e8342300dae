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
    /// The first page of a currency's history, newest first, as the window shows it. A failure is logged and gives
    /// nothing.
    static Task<std::optional<ActivityData>> GetActivity(std::string currencyId);
    /// A page (from 1) of the history, asked of the server even where an answer of the last seconds is kept, by which
    /// payments are judged. As `GetActivity`, but its log tells only the page's size: the pages are long and are read
    /// with every payment.
    static Task<std::optional<ActivityData>> ReadPage(std::string currencyId, int page);

private:
    static Task<std::optional<ActivityData>> Read(std::string currencyId, int page, bool isJudged);
};

}  // namespace sw::TindraWeb3SDK

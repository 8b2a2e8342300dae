#include "rewards/accounts/activity/activity_api.h"

#include "base/format.h"
#include "base/url.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {

void TransactionMetadata::Describe(TypeBuilder<TransactionMetadata>& type) {
    type.Field("message", &TransactionMetadata::message);
    type.Field("idempotencyKey", &TransactionMetadata::idempotencyKey);
}

void TransactionData::Describe(TypeBuilder<TransactionData>& type) {
    type.Field("id", &TransactionData::id);
    type.Field("type", &TransactionData::type);
    type.Field("amount", &TransactionData::amount);
    type.Field("currencyId", &TransactionData::currencyId);
    type.Field("currency", &TransactionData::currency);
    type.Field("status", &TransactionData::status);
    type.Field("metadata", &TransactionData::metadata);
    type.Field("TransactionType", &TransactionData::transactionType);
    type.Field("createdAt", &TransactionData::createdAt);
}

void ActivityPagination::Describe(TypeBuilder<ActivityPagination>& type) {
    type.Field("total", &ActivityPagination::total);
    type.Field("page", &ActivityPagination::page);
    type.Field("limit", &ActivityPagination::limit);
    type.Field("totalPages", &ActivityPagination::totalPages);
}

void ActivityBody::Describe(TypeBuilder<ActivityBody>& type) {
    type.Field("transactions", &ActivityBody::transactions);
    type.Field("pagination", &ActivityBody::pagination);
}

void ActivityData::Describe(TypeBuilder<ActivityData>& type) {
    type.Field("success", &ActivityData::success);
    type.Field("data", &ActivityData::data);
}

Task<std::optional<ActivityData>> ActivityAPI::GetActivity(std::string currencyId) {
    return Read(std::move(currencyId), 1, false);
}

Task<std::optional<ActivityData>> ActivityAPI::ReadPage(std::string currencyId, int page) {
    return Read(std::move(currencyId), page, true);
}

Task<std::optional<ActivityData>> ActivityAPI::Read(std::string currencyId, int page, bool isJudged) {
    static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/currency/activity";
    try {
        std::string url = extension + "?currencyId=" + PercentEncode(currencyId);
        if (page > 1) url += Format("&page={0}", page);
        if (isJudged) RequestHandler::RemoveFromCache(url);
        const auto response = co_await RequestHandler::DoGet<ActivityData>(url, LoginHeaders());
        if (response.success && isJudged) {
            const ActivityBody* body = response.data && response.data->data ? &*response.data->data : nullptr;
            EngineLog::Info(Format("GetActivity response: page {0} of {1}, {2} entries", page,
                                   body ? body->pagination.totalPages : 0, body ? body->transactions.size() : 0));
            co_return response.data;
        }
        if (response.success) {
            EngineLog::Info("GetActivity response: " + MaskSecrets(ToJsonText(response)));
            co_return response.data;
        }
        EngineLog::Error("GetActivity failed: Response was null. URL: " + extension);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetActivity exception: {0}\nURL: {1}\nStackTrace: {2}", error, extension,
                                std::source_location::current().function_name()));
    }
    co_return std::nullopt;
}

}  // namespace sw::TindraWeb3SDK

/*
 * Fetches a player's currency activity from the rewards service in two ways. `GetActivity` asks
 * for the first page and has the whole answer converted to `ActivityData`, so one bad entry can
 * cost the answer. `ReadPage` takes any page as raw JSON and passes it to `ReadPageBody`, which
 * salvages each entry field by field and marks those that are not whole. Both log a failed request
 * and give an empty optional rather than throw it to the caller.
 */
#include "rewards/accounts/activity/activity_api.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "base/parse.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {

void TransactionMetadata::Describe(TypeBuilder<TransactionMetadata>& type) {
    type.Field("message", &TransactionMetadata::message);
    type.Field("idempotencyKey", &TransactionMetadata::idempotencyKey);
}

// `ReadEntry` looks up several of these keys by hand, so a name changed here has to change there
// as well.
void TransactionData::Describe(TypeBuilder<TransactionData>& type) {
    type.Field("id", &TransactionData::id);
    type.Field("type", &TransactionData::type);
    type.Field("amount", &TransactionData::amount);
    type.Field("currencyId", &TransactionData::currencyId);
    type.Field("currency", &TransactionData::currency);
    type.Field("status", &TransactionData::status);
    type.Field("metadata", &TransactionData::metadata);
    // Unlike its neighbours this key starts with a capital, and it is a separate field from
    // "type".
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

namespace {

std::string Extension() {
    // Built on the first call and kept, so a base URL that changes afterwards has no effect here.
    static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/currency/activity";
    return extension;
}

std::string PageUrl(const std::string& currencyId, int page) {
    std::string url = Extension() + "?currencyId=" + PercentEncode(currencyId);
    // The first page goes without a number, which gives `GetActivity` and `ReadPage` the same URL
    // for it. Page 3 appends "&page=3"; zero and negative pages read as the first.
    if (page > 1) url += Format("&page={0}", page);
    return url;
}

std::optional<std::string> TextAt(const Json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// Anything but a whole number from 0 to the largest `int` gives 0: a missing member, the text "5",
// 2.5, -1 or 3000000000. An unsigned value too large for 64 signed bits turns negative in the
// conversion and so gives 0 as well.
int WholeAt(const Json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || !member->is_number_integer()) return 0;
    const auto value = member->get<std::int64_t>();
    return value >= 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

/// `problem` takes what made the entry unreadable, where it was.
ActivityEntry ReadEntry(const Json& json, std::string& problem) {
    ActivityEntry entry;
    if (!json.is_object()) {
        problem = "an entry is not an object";
        return entry;
    }
    if (const auto id = json.find("id"); id != json.end()) {
        // Ids may come as text or as a number: 17 becomes "17". A negative or fractional number is
        // not taken.
        if (id->is_string()) entry.id = id->get<std::string>();
        if (id->is_number_unsigned()) entry.id = std::to_string(id->get<std::uint64_t>());
    }
    entry.type = TextAt(json, "type");
    if (const auto amount = json.find("amount"); amount != json.end()) {
        // The amount may likewise be a number or a text, so 12.5 and "12.5" give the same value.
        if (amount->is_number()) entry.amount = amount->get<double>();
        if (amount->is_string()) entry.amount = TryParseDouble(amount->get<std::string>());
        // The text reader takes "NaN" and "Infinity", and an overlong number reads as infinite: no payment has such an
        // amount, and it would compare unlike every one.
        if (entry.amount && !std::isfinite(*entry.amount)) entry.amount.reset();
    }
    if (const auto metadata = json.find("metadata"); metadata != json.end() && metadata->is_object()) {
        entry.message = TextAt(*metadata, "message");
        entry.idempotencyKey = TextAt(*metadata, "idempotencyKey");
    }
    // The strict conversion serves only as a test, and its result is dropped. An entry that fails
    // it keeps the fields read above, but `isWhole` is not set.
    try {
        (void)FromJson<TransactionData>(json);
        entry.isWhole = true;
    } catch (const FormatError& error) {
        problem = error.what();
    }
    return entry;
}

}  // namespace

Task<std::optional<ActivityData>> ActivityAPI::GetActivity(std::string currencyId) {
    try {
        // Unlike `ReadPage`, this leaves the request handler's cache alone.
        const auto response = co_await RequestHandler::DoGet<ActivityData>(PageUrl(currencyId, 1), LoginHeaders());
        if (response.success) {
            // The answer is logged in full, so it has to pass through `MaskSecrets` first.
            EngineLog::Info("GetActivity response: " + MaskSecrets(ToJsonText(response)));
            co_return response.data;
        }
        EngineLog::Error("GetActivity failed: Response was null. URL: " + Extension());
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetActivity exception: {0}\nURL: {1}\nStackTrace: {2}", error, Extension(),
                                std::source_location::current().function_name()));
    }
    co_return std::nullopt;
}

Task<std::optional<ActivityPage>> ActivityAPI::ReadPage(std::string currencyId, int page) {
    const std::string url = PageUrl(currencyId, page);
    try {
        // Must come before the request, or an answer cached for this URL could be returned in
        // place of the current page.
        RequestHandler::RemoveFromCache(url);
        const auto response = co_await RequestHandler::DoGet<Json>(url, LoginHeaders());
        // A failed request is passed on as JSON null, so that `ReadPageBody` rejects it along the
        // same path as a malformed body. Being static, it also lets the conditional refer to
        // either value without copying the body.
        static const Json none;
        co_return ReadPageBody(response.success && response.data ? *response.data : none, page);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetActivity exception: {0}\nURL: {1}\nStackTrace: {2}", error, Extension(),
                                std::source_location::current().function_name()));
    }
    co_return std::nullopt;
}

std::string ActivityAPI::Address() {
    return Extension();
}

std::optional<ActivityPage> ActivityAPI::ReadPageBody(const Json& body, int page) {
    // Only the JSON value `true` counts as success; a missing member becomes null, and neither 1
    // nor "true" compares equal. The pointers here and below lead into `body` and are valid only
    // as long as it is.
    const Json* data =
        body.is_object() && body.value("success", Json()) == true && body.contains("data") ? &body["data"] : nullptr;
    const Json* transactions =
        data && data->is_object() && data->contains("transactions") ? &(*data)["transactions"] : nullptr;
    if (!transactions || !transactions->is_array()) {
        EngineLog::Error(Format("GetActivity failed: page {0} cannot be read. URL: {1}", page, Extension()));
        return std::nullopt;
    }
    ActivityPage read;
    int unreadable = 0;
    std::string problem;
    for (const Json& entry : *transactions) {
        // Unreadable entries are kept too, so the page has as many entries as the array, in the
        // same order. `problem` is overwritten by each bad entry, so the warning below quotes the
        // last one.
        read.entries.push_back(ReadEntry(entry, problem));
        unreadable += read.entries.back().isWhole ? 0 : 1;
    }
    if (unreadable > 0) {
        EngineLog::Warning(Format("Page {0} of the activity holds {1} entries that cannot be read wholly: {2}", page,
                                  unreadable, problem));
    }
    // `data` cannot be null here, because `transactions` was found inside it. Without a pagination
    // object the page is still returned, with the defaults of `read.pagination`.
    if (const auto pages = data->find("pagination"); pages != data->end() && pages->is_object()) {
        read.pagination = {.total = WholeAt(*pages, "total"),
                           .page = WholeAt(*pages, "page"),
                           .limit = WholeAt(*pages, "limit"),
                           .totalPages = WholeAt(*pages, "totalPages")};
    }
    // Only counts are logged here, not the entries, whose messages and keys would otherwise need
    // masking.
    EngineLog::Info(Format("GetActivity response: page {0} of {1}, {2} entries", page, read.pagination.totalPages,
                           read.entries.size()));
    return read;
}

}  // namespace sw::TindraWeb3SDK

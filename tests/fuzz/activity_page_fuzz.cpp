// A page of the sats history as the server sends it, by which owed payments are judged entry by entry.
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/json_record.h"
#include "base/type_registry.h"
#include "engine/log/engine_log.h"
#include "fuzz.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/core/register_types.h"

namespace sw::fuzz {
namespace {

using TindraWeb3SDK::ActivityAPI;
using TindraWeb3SDK::ActivityEntry;
using TindraWeb3SDK::ActivityPage;

/// The body as the request handler reads it: null where it is blank or no JSON.
Json Body(std::string_view text) {
    // Reading into an optional lets a text without a value come back empty, which then becomes
    // null like a refused one, so callers have a single case to handle.
    try {
        return FromJsonText<std::optional<Json>>(text).value_or(Json());
    } catch (const FormatError& error) {
        Require(error.what()[0] != '\0', "a refused body says why");
        return Json();
    }
}

std::optional<std::string> TextIn(const Json& object, const char* name) {
    // The order matters: indexing a constant Json by a key it lacks is undefined, so the object
    // and the key are checked first. A value of another type counts as absent, so "type": 5 gives
    // nothing.
    if (!object.is_object() || !object.contains(name) || !object[name].is_string()) return std::nullopt;
    return object[name].get<std::string>();
}

/// What an entry holds that a payment is judged by, read from its JSON by this fuzzer's own lights.
void CheckEntry(const ActivityEntry& entry, const Json& json) {
    // Has to outlive the references below, which bind to it when a field is missing.
    const Json none;
    const Json& id = json.is_object() && json.contains("id") ? json["id"] : none;
    // A string is taken as it is and an unsigned number in decimal, so 42 becomes "42". Anything
    // else, such as -1, 1.5 or a missing id, is expected to give an empty id.
    const std::string expectedId = id.is_string()            ? id.get<std::string>()
                                   : id.is_number_unsigned() ? std::to_string(id.get<std::uint64_t>())
                                                             : std::string();
    Require(entry.id == expectedId, "an entry's id is the one it was sent with");
    Require(entry.type == TextIn(json, "type"), "an entry's type is the one it was sent with");
    const Json& metadata = json.is_object() && json.contains("metadata") ? json["metadata"] : none;
    Require(entry.message == TextIn(metadata, "message"), "an entry's message is the one it was sent with");
    Require(entry.idempotencyKey == TextIn(metadata, "idempotencyKey"), "an entry's key is the one it was sent with");
    Require(!entry.amount || std::isfinite(*entry.amount), "an amount is a finite number");
    // The value is compared only where the server sent a number; an amount read from any other
    // form is held to being finite and no more. Indexing is allowed here because an amount can
    // only come from an entry that has the key.
    if (entry.amount && json["amount"].is_number()) {
        Require(*entry.amount == json["amount"].get<double>(), "an amount sent as a number is that number");
    }
    // Holds in one direction only: an object may still fail to read wholly.
    Require(!entry.isWhole || json.is_object(), "only an object reads wholly");
}

/// The page written back as a server would send it reads as itself.
void CheckRoundTrip(const ActivityPage& page) {
    Json transactions = Json::array();
    for (const ActivityEntry& entry : page.entries) {
        // The id is written as a string even if it came as a number, since that is how the entry
        // holds it; 42 goes back as "42" and reads the same.
        Json json{{"id", entry.id}, {"metadata", Json::object()}};
        // Absent values are left out rather than written as null, so that absence itself is part
        // of the round trip.
        if (entry.type) json["type"] = *entry.type;
        if (entry.amount) json["amount"] = *entry.amount;
        if (entry.message) json["metadata"]["message"] = *entry.message;
        if (entry.idempotencyKey) json["metadata"]["idempotencyKey"] = *entry.idempotencyKey;
        transactions.push_back(std::move(json));
    }
    const Json body{{"success", true}, {"data", {{"transactions", transactions}}}};
    // Goes through text, not straight from the Json, so the writing and reading of numbers and
    // escapes are tested as well.
    const std::optional<ActivityPage> again = ActivityAPI::ReadPageBody(Body(JsonText(body)), 1);
    // Checked before the loop, which dereferences the page and uses one index for both lists.
    Require(again && again->entries.size() == page.entries.size(), "a page written back has its entries");
    for (std::size_t i = 0; i < page.entries.size(); ++i) {
        const ActivityEntry& one = page.entries[i];
        const ActivityEntry& other = again->entries[i];
        Require(one.id == other.id && one.type == other.type && one.amount == other.amount &&
                    one.message == other.message && one.idempotencyKey == other.idempotencyKey,
                "an entry written back reads as itself");
    }
}

}  // namespace

void SetUp() {
    LoadSettings();
    // A page that cannot be read is logged with the address, which the rewards' settings give.
    TindraWeb3SDK::RegisterCoreTypes(TypeRegistry::Global());
}

void Run(std::string_view input) {
    // The same parsed body feeds the reader and the separate judgement below, so a disagreement
    // lies in how the page is read and not in the parsing.
    const Json body = Body(input);
    const std::optional<ActivityPage> page = ActivityAPI::ReadPageBody(body, 2);
    const Json* transactions = nullptr;
    // Spells out independently when a page should be readable. A missing "success" becomes null
    // and fails, as do 1 and "true": only the boolean counts. Each key is checked before it is
    // indexed.
    if (body.is_object() && body.value("success", Json()) == true && body.contains("data") &&
        body["data"].is_object() && body["data"].contains("transactions") && body["data"]["transactions"].is_array()) {
        transactions = &body["data"]["transactions"];
    }
    // Works both ways: a good list must not be refused, and a body without one must not yield a
    // page, not even an empty one.
    Require(page.has_value() == (transactions != nullptr), "a page reads exactly when it holds a list of entries");
    if (page) {
        Require(page->entries.size() == transactions->size(), "a page has one entry for each that it was sent");
        // The sizes were just found equal, so the index is valid in both lists, and the order of
        // entries is checked along with their contents.
        for (std::size_t i = 0; i < page->entries.size(); ++i) CheckEntry(page->entries[i], (*transactions)[i]);
        const auto& p = page->pagination;
        Require(p.total >= 0 && p.page >= 0 && p.limit >= 0 && p.totalPages >= 0, "pagination is never negative");
        CheckRoundTrip(*page);
    }
    EngineLog::Pump();
}

}  // namespace sw::fuzz

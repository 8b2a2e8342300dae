/*
 * Owns the one sandbox of the process and gives the tests short ways to its servers, journal and
 * switches. The accessors go through `StartSandbox`, so whichever is called first starts the
 * engine and the sandbox. A hook before each frame waits for open requests, which keeps runs
 * repeatable. The activity helpers work in a chain: `ActivityEntries` writes the history as JSON
 * text, a test may alter entries, and `ActivityAnswer` wraps them as a response.
 */
#include "support/sandbox/sandbox_run.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/format.h"
#include "engine/net/http.h"
#include "engine/settings.h"
#include "sandbox/core/ids.h"

namespace sw::test {

Sandbox::Sandbox& StartSandbox() {
    StartEngine();
    static std::optional<Sandbox::Sandbox> sandbox;
    if (!sandbox) {
        sandbox.emplace().Start();
        // Subscribed once, together with the sandbox's start, or a frame would wait several times
        // over. The held requests are passed along because a fault's delay needs time to pass. The
        // lambdas reach `sandbox` without a capture since it is static.
        beforeFrame.Subscribe([] {
            EXPECT_TRUE(Http::WaitForTransfers([] { return sandbox->HeldRequests(); })) << "A request never ended.";
        });
    }
    return *sandbox;
}

Sandbox::Servers& TheServers() {
    return StartSandbox().GetServers();
}

std::vector<std::string> ActivityEntries(Sandbox::Servers& servers, bool withKeys) {
    std::vector<std::string> entries;
    for (const Json& line : servers.ledger.History(servers.accounts.Player(), Sandbox::Currency::Sats)) {
        Json entry{{"id", line["id"]},
                   {"type", line["type"]},
                   {"amount", line["amount"]},
                   {"metadata", {{"message", line["message"]}}},
                   {"createdAt", line["createdAt"]}};
        // A line without a key, or with an empty one, gets no "idempotencyKey" at all.
        if (withKeys && !line.value("key", "").empty()) entry["metadata"]["idempotencyKey"] = line["key"];
        entries.push_back(entry.dump());
    }
    return entries;
}

void KeyInCapitals(Json& entry) {
    // The entry must have been made with `withKeys`: a missing key reads as null, and its
    // conversion to a string throws.
    std::string key = entry["metadata"]["idempotencyKey"];
    std::ranges::transform(key, key.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    entry["metadata"]["idempotencyKey"] = key;
}

void KeyInBraces(Json& entry) {
    entry["metadata"]["idempotencyKey"] = "{" + entry["metadata"]["idempotencyKey"].get<std::string>() + "}";
}

void AmountAHairOff(Json& entry) {
    // An amount of 25 becomes 25.0000001, which an exact comparison takes for a different one.
    entry["amount"] = entry["amount"].get<double>() + 0.0000001;
}

std::string ActivityAnswer(const std::vector<std::string>& entries, std::optional<int> page, std::optional<int> total) {
    std::string list;
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    std::string pagination;
    if (total) {
        // The number of pages is rounded up: 50 entries give 99 / 50 = 1 page, 51 give 100 / 50 =
        // 2, and none give 0. Doubled braces stand for single ones in `Format`. Without `total`
        // the pagination is left out, and `page` has no effect.
        pagination = Format(R"(,"pagination":{{"total":{0},"page":{1},"limit":50,"totalPages":{2}}})", *total,
                            page.value_or(1), (*total + 49) / 50);
    }
    return Format(R"({{"success":true,"data":{{"transactions":[{0}]{1}}}}})", list, pagination);
}

Sandbox::Journal& TheJournal() {
    return StartSandbox().journal;
}

void SetSwitch(std::string_view line) {
    StartSandbox().switches.Set(line);
}

std::string NewUserToken(std::string_view authType) {
    Sandbox::Accounts& accounts = TheServers().accounts;
    // The new id makes each call a different user, so a second call does not sign the first one in
    // again.
    return accounts.IssueToken(accounts.SignIn("test:" + Sandbox::NewId(), authType));
}

std::string ServeFile(const std::string& name, std::string_view bytes) {
    WriteFileAtomically(TheServers().filesFolder / name, bytes);
    // Setting and name are joined as they are, so the slash between them has to come from the
    // setting.
    return Settings::Get("files.url") + name;
}

}  // namespace sw::test

/*
 * Sends the consumer-score requests and turns each answer into an optional record. Four of the
 * five calls go through Fetch, which requests and decodes the body, lets a small `pick` function
 * take the result out of it, and turns a failure into an empty optional. The tiers take their own
 * path: a plain HTTP request whose body ReadTiers checks and filters by hand. The calls share just
 * the cancellation source, which each one looks at before it sends anything.
 */
#include "rewards/home/overview/overview_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/home/api_arguments.h"

namespace sw::TindraWeb3SDK {
namespace {

std::string UrlOf(std::string_view path) {
    return HomeApiUrl(path);
}

// Filled by position in the calls below: failed, cancelled, error, then the flag. `failed` gets
// the status code in place of {0}.
struct Lines {
    const char* failed;
    const char* cancelled;
    const char* error;
    /// Whether an answer without its record is told too.
    bool missingIsFailure = true;
};

/// `pick` gives the result from the body, or nothing for a failure.
template <class Body, class Pick>
Task<std::invoke_result_t<Pick&, const Body&>> FetchUnguarded(std::string path, Lines lines, Pick pick) {
    const auto response = co_await RequestHandler::DoGet<Body>(UrlOf(path), HomeApiHeaders());
    // Both are tested before `data` is dereferenced just below; otherwise `pick` is not run.
    const bool answered = response.success && response.data;
    auto result = answered ? pick(*response.data) : std::nullopt;
    // An answered request can still lack its record. With status 200 and no record, the score call
    // logs its line with 200, while tasks and milestones, which pass false for the flag, return
    // nothing silently.
    if (!answered || (!result && lines.missingIsFailure)) EngineLog::Error(Format(lines.failed, response.statusCode));
    co_return result;
}

template <class Body, class Pick>
Task<std::invoke_result_t<Pick&, const Body&>> Fetch(std::string path, Lines lines, Pick pick) {
    return NothingOnFailure(FetchUnguarded<Body>(std::move(path), lines, std::move(pick)),
                            {.cancelled = lines.cancelled, .error = lines.error});
}

}  // namespace

std::optional<TierResponse> OverviewAPI::ReadTiers(const std::string& body) {
    const Json json = Json::parse(body);
    // The throw, like one from the parser, is caught in GetConsumerScoreTiersAsync and ends as a
    // log line and no result.
    if (!json.is_object()) throw FormatError("The tiers' answer is no object");
    if (!FromJson<SuccessWrapper>(json).success) {
        EngineLog::Error("API returned success=false");
        return std::nullopt;
    }
    const auto data = json.find("data");
    if (data == json.end()) {
        EngineLog::Error("No 'data' field");
        return std::nullopt;
    }
    if (!data->is_object()) {
        EngineLog::Error("Malformed 'data' JSON");
        return std::nullopt;
    }
    // Set by hand because the wrapper's flag was already checked above. An empty `data` object
    // gives a result with no thresholds, which is not the same as no result.
    TierResponse tiers{.success = true};
    // For {"a": 100, "b": "50", "c": 12.5} just a = 100 is kept; the other two are skipped without
    // a log line.
    for (const auto& [name, threshold] : data->items()) {
        // A quoted or fractional threshold is no threshold.
        if (threshold.is_number_integer()) tiers.data.data[name] = threshold.get<int>();
    }
    return tiers;
}

Task<std::optional<ConsumerScoreData>> OverviewAPI::GetConsumerScoreAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Fetch<ConsumerScoreResponse>(
        "api/web3/consumer-score/score?",
        {"[Overview.GetConsumerScoreAsync] Failed to get data from server. {0}",
         "[Overview.GetConsumerScoreAsync] Task was canceled due to application quitting.",
         "[Overview.GetConsumerScoreAsync] error: {0}"},
        [](const ConsumerScoreResponse& body) { return body.data; });
}

Task<std::optional<ScoreHistoryData>> OverviewAPI::GetConsumerScoreHistoryAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    // The body itself is the record here, with no wrapper around it, so whatever is decoded counts
    // as a result.
    co_return co_await Fetch<ScoreHistoryData>(
        "api/web3/consumer-score/history?",
        {"[Overview.GetConsumerScoreHistoryAsync] Failed to get data from server. {0}",
         "[Overview.GetConsumerScoreHistoryAsync] Task was canceled due to application quitting.",
         "[Overview.GetConsumerScoreHistoryAsync] error: {0}"},
        [](const ScoreHistoryData& body) { return std::optional(body); });
}

Task<std::optional<TaskProgressData>> OverviewAPI::GetConsumerScoreTasksAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Fetch<TaskProgressResponse>(
        "api/web3/consumer-score/task-progress?",
        {"[Overview.GetConsumerScoreTasksAsync] Failed to fetch task data. StatusCode: {0}",
         "[Overview.GetConsumerScoreTasksAsync] Task was canceled due to application quitting.",
         "[Overview.GetConsumerScoreTasksAsync] error: {0}", false},
        [](const TaskProgressResponse& body) { return body.data; });
}

Task<std::optional<std::vector<MilestoneData>>> OverviewAPI::GetMilestoneAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Fetch<MilestoneResponse>(
        "api/web3/consumer-score/milestones?",
        {"[Overview.GetMilestoneAsync] Failed to fetch milestone data. StatusCode: {0}",
         "[Overview.GetMilestoneAsync] Task was canceled due to application quitting.",
         "[Overview.GetMilestoneAsync] error: {0}", false},
        [](const MilestoneResponse& body) { return body.data; });
}

Task<std::optional<TierResponse>> OverviewAPI::GetConsumerScoreTiersAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    HttpRequest request{.url = UrlOf("api/web3/consumer-score/tiers?"), .headers = HomeApiHeaders(), .timeout = 0};
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (!response.Succeeded()) {
        EngineLog::Error("Failed GET: " + response.error);
        co_return std::nullopt;
    }
    // Covers the parsing; a failed transfer was already handled above through Succeeded().
    try {
        co_return ReadTiers(response.body);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error: {0}", error.what()));
        co_return std::nullopt;
    }
}

}  // namespace sw::TindraWeb3SDK

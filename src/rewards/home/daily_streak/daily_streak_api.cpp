/*
 * Sends the daily check-in, the claim of one day and the query for unclaimed days. Check-in and
 * query log a failure and give nothing, while a failed claim gives a response with `success` false
 * and a text for the caller. Each of the three requests first looks at `cts` and sends nothing
 * once that is cancelled.
 */
#include "rewards/home/daily_streak/daily_streak_api.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/home/api_arguments.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto claimFailedMessage = "Unable to claim reward. Try again later.";

std::string UrlOf(std::string_view path) {
    return HomeApiUrl(path);
}

DailyStreakResponse ClaimFailure(std::string error) {
    return {.success = false, .message = claimFailedMessage, .error = std::move(error)};
}

// Reads yyyy-MM-dd strictly: ten characters, dashes at 4 and 7, digits elsewhere.
std::optional<DateTime> ReadExactDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
    }
    // Needs no check of its own, since the loop above admits digits only. For "2024-03-07",
    // number(5, 2) goes from 0 to 3.
    const auto number = [text](std::size_t from, std::size_t length) {
        int value = 0;
        for (const char digit : text.substr(from, length)) value = value * 10 + (digit - '0');
        return value;
    };
    // The shape alone does not make a date: "2024-02-30" gets this far, and the constructor's
    // error turns it into no value.
    try {
        return DateTime(number(0, 4), number(5, 2), number(8, 2), 0, 0, 0, DateKind::Utc);
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

Task<std::optional<DailyStreakResponse>> CheckIn() {
    const auto response = co_await RequestHandler::DoPost<DailyStreakResponse>(
        UrlOf("api/web3/daily-rewards/check-in?"), Json::object(), HomeApiHeaders());
    if (!response.success || !response.data) {
        EngineLog::Error("[DailyRewards.CheckInAsync] Failed to get data from server.");
        co_return std::nullopt;
    }
    co_return response.data;
}

Task<std::optional<GetUnclaimedDaysResponse>> GetUnclaimedDays() {
    const auto response = co_await RequestHandler::DoGet<GetUnclaimedDaysResponse>(
        UrlOf("api/web3/daily-rewards/unclaimed?"), HomeApiHeaders());
    // The order matters: the outer data is tested before anything inside it is read.
    if (!response.success || !response.data || !response.data->data || !response.data->success) {
        EngineLog::Error(
            Format("[DailyRewards.GetUnclaimedDaysAsync] Failed to get data from server. {0}", response.statusCode));
        co_return std::nullopt;
    }
    co_return response.data;
}

}  // namespace

bool DailyStreakAPI::TryNormalizeDate(std::string_view input, std::string& normalizedDate) {
    // Emptied first, so that a false return never leaves an older date behind.
    normalizedDate.clear();
    if (input.empty()) return false;
    std::optional<DateTime> day = ReadExactDay(input);
    // Other spellings of a date get a second chance here, and both ways end in the same yyyy-MM-dd
    // text for the server.
    if (!day) day = DateTime::TryParse(input, DateKind::Utc);
    if (!day) return false;
    normalizedDate = day->ToString("yyyy-MM-dd");
    return true;
}

Task<std::optional<DailyStreakResponse>> DailyStreakAPI::CheckInAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await NothingOnFailure(
        CheckIn(), {.cancelled = "[DailyRewards.CheckInAsync] Task was canceled due to application quitting.",
                    .error = "[DailyRewards.CheckInAsync] error: {0}"});
}

Task<std::optional<DailyStreakResponse>> DailyStreakAPI::ClaimDailyRewardAsync(std::string date) {
    if (cts.IsCancelled()) co_return std::nullopt;
    std::string day;
    if (!TryNormalizeDate(date, day)) co_return ClaimFailure("Invalid date format");
    try {
        const auto response = co_await RequestHandler::DoPost<DailyStreakResponse>(
            UrlOf("api/web3/daily-rewards/claim?"), Json{{"date", day}}, HomeApiHeaders());
        // Tested before `success`, because the refusal below copies its message and error out of
        // the data. Status 0 is reported as no response at all.
        if (!response.data) co_return ClaimFailure(response.statusCode == 0 ? "No response from server." : "No data");
        if (!response.success) {
            co_return DailyStreakResponse{
                .success = false, .message = response.data->message, .error = response.data->error};
        }
        co_return response.data;
    } catch (const CancelledError&) {
        // Caught ahead of the general handler, so that a cancellation gets its own text.
        co_return ClaimFailure("Operation timed out");
    } catch (const std::exception& error) {
        co_return ClaimFailure(error.what());
    }
}

Task<std::optional<GetUnclaimedDaysResponse>> DailyStreakAPI::GetUnclaimedDaysAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await NothingOnFailure(
        GetUnclaimedDays(),
        {.cancelled = "[DailyRewards.GetUnclaimedDaysAsync] Task was canceled due to application quitting.",
         .error = "[DailyRewards.GetUnclaimedDaysAsync] error: {0}"});
}

}  // namespace sw::TindraWeb3SDK

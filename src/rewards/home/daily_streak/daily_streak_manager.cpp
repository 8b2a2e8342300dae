/*
 * Checks the player in, keeps the last good answer, and derives the strip's list from it. Requests
 * go through ApiRequestQueue; a successful answer with data passes through Store, which fills the
 * cache, then the day numbers, then the display list, before the caller's callback runs. Check-ins
 * and claims share that path, so either one replaces the whole cached state. The day predicates
 * and the reward lookup read the cache without a request. CheckIn refuses until the first check-in
 * has ended, so a caller waits for Initialized.
 */
#include "rewards/home/daily_streak/daily_streak_manager.h"

#include <algorithm>
#include <set>

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/home/daily_streak/daily_streak_api.h"

namespace sw::TindraWeb3SDK {
namespace {

std::string TodayText() {
    return DateTime::UtcNow().ToString("yyyy-MM-dd");
}

// The empty list is static because a reference is returned; a local one would dangle. It also lets
// Contains take begin and end from the same vector when the days are missing.
const std::vector<std::string>& OrEmpty(const std::optional<std::vector<std::string>>& days) {
    static const std::vector<std::string> none;
    return days ? *days : none;
}

bool Contains(const std::optional<std::vector<std::string>>& days, const std::string& day) {
    return std::ranges::find(OrEmpty(days), day) != OrEmpty(days).end();
}

/// The UTC days of the texts, sorted and without repeats. A text that reads as no date is left out.
std::vector<DateTime> DaysOf(const std::vector<const std::vector<std::string>*>& lists) {
    std::set<DateTime> days;
    for (const auto* list : lists) {
        for (const std::string& text : *list) {
            std::string day;
            // Normalizing first drops the time of day, so "2024-05-01" and "2024-05-01T10:00:00Z"
            // become one entry, and two entries always lie a whole number of days apart.
            if (DailyStreakAPI::TryNormalizeDate(text, day)) days.insert(DateTime::Parse(day, DateKind::Utc));
        }
    }
    return {days.begin(), days.end()};
}

std::string DayText(const DateTime& day) {
    return day.ToString("yyyy-MM-dd");
}

}  // namespace

void DailyStreakManager::Describe(TypeBuilder<DailyStreakManager>& type) {
    type.Base<Component>();
    type.Field("defaultDisplayedStreaksNumber", &DailyStreakManager::defaultDisplayedStreaksNumber);
}

void DailyStreakManager::OnCreated() {
    // A second manager destroys itself before it subscribes, so a sign-in is not answered twice.
    if (instance) return Object().Destroy();
    instance = this;
    GlobalData::OnUserLoggedIn.Subscribe(this, &DailyStreakManager::OnUserLoggedIn);
    // Raised after the instance is set, because listeners fetch the manager through Instance(). No
    // check-in has ended yet at this point, so they still have to wait for Initialized.
    InstanceCreated.Raise();
}

void DailyStreakManager::Initialize() {
    if (isInitialized) return;
    // Without a token the check-in could only be refused; the sign-in makes it.
    if (TindraWeb3Settings::LoginProvider().GetLoginToken().empty()) return;
    // The callback ignores the result: a failed check-in also ends the wait. The cache is then
    // still empty, and the next CheckIn sends a request of its own.
    ProcessCheckIn(defaultDisplayedStreaksNumber, [this](bool, const auto&, const auto&) { MarkInitialized(); });
}

void DailyStreakManager::MarkInitialized() {
    // Both the start and a sign-in can end here; the guard keeps Initialized from being raised
    // again for the later one.
    if (isInitialized) return;
    isInitialized = true;
    Initialized.Raise();
}

void DailyStreakManager::OnUserLoggedIn(const std::optional<User>& user) {
    // The check-in at the start of a first run has nobody to check in, and a new player is someone else.
    if (user)
        ProcessCheckIn(defaultDisplayedStreaksNumber, [this](bool, const auto&, const auto&) { MarkInitialized(); });
}

void DailyStreakManager::Deinitialize() {
    isInitialized = false;
}

// The order matters: the day numbers are read from cachedData, and the display list looks its
// numbers up in the map made from them. Building the list first would number the days by the
// previous answer.
void DailyStreakManager::Store(const DailyRewardData& data, int streaksToShow) {
    cachedData = data;
    MapStreaksFromDates();
    streaksToDisplay = BuildStreakDisplayList(streaksToShow);
}

void DailyStreakManager::ProcessCheckIn(int streaksToShow, CheckInCallback callback) {
    // Resolved before queueing, so the queued work holds a real length and Store never sees a
    // negative one.
    if (streaksToShow < 0) streaksToShow = defaultDisplayedStreaksNumber;
    ApiRequestQueue::Enqueue(this, [this, streaksToShow, callback] -> Task<> {
        const std::optional<DailyStreakResponse> response = co_await DailyStreakAPI::CheckInAsync();
        if (response && response->success && response->data) {
            Store(*response->data, streaksToShow);
            if (callback) callback(true, cachedData, streaksToDisplay);
        } else if (callback) {
            // Success can be true here too, when the body carries no data. A caller must therefore
            // test the data as well as the flag. The cache and the display list keep their former
            // content.
            callback(response && response->success, response ? response->data : std::nullopt,
                     std::vector<StreakData>());
        }
    });
}

void DailyStreakManager::CheckIn(int streaksToShow, CheckInCallback callback, bool forceRefresh) {
    if (!isInitialized) {
        if (callback) callback(false, std::nullopt, std::nullopt);
        return;
    }
    // Only this path goes through the queue. The refusal above and the cached answer below call
    // back before CheckIn returns, so a caller must be ready for its callback at once.
    if (!cachedData || forceRefresh) return ProcessCheckIn(streaksToShow, std::move(callback));
    if (streaksToShow < 0) streaksToShow = defaultDisplayedStreaksNumber;
    // The negative case has to be replaced first, since the cast would turn -1 into a huge size. A
    // list of another length, such as the default one that a claim stores, is rebuilt from the
    // cache for this caller.
    if (static_cast<std::size_t>(streaksToShow) != streaksToDisplay.size()) {
        streaksToDisplay = BuildStreakDisplayList(streaksToShow);
    }
    if (callback) callback(true, cachedData, streaksToDisplay);
}

void DailyStreakManager::ClaimDailyReward(std::string date, ClaimCallback callback) {
    ApiRequestQueue::Enqueue(this, [this, date, callback] -> Task<> {
        const std::optional<DailyStreakResponse> response = co_await DailyStreakAPI::ClaimDailyRewardAsync(date);
        if (!response) {
            if (callback) callback(std::nullopt, std::nullopt);
            co_return;
        }
        if (response->success && response->data) {
            // An exception from storing or from analytics is logged and goes no further, so the
            // caller still gets its answer and can end its waiting state.
            try {
                // Stored before the callback, so a tile that redraws itself in the callback
                // already finds the day among the claimed ones.
                Store(*response->data, defaultDisplayedStreaksNumber);
                AnalyticsManager::LogEvent(Format("daily_streak_{0}_claimed", response->data->streak));
            } catch (const std::exception& error) {
                EngineLog::Error(Format("ClaimDailyReward error: {0}", error.what()));
            }
        }
        EngineLog::Info(Format("ClaimDailyReward2: {0} {1}", response->success, response->message));
        if (callback) callback(response->message, response);
        EngineLog::Info("ClaimDailyReward3: invoked callback");
    });
}

// Passes the server's list straight on and leaves the cache and the strip untouched. A successful
// body without data gives true with no list.
void DailyStreakManager::GetUnclaimedDays(UnclaimedCallback callback) {
    ApiRequestQueue::Enqueue(this, [callback] -> Task<> {
        const std::optional<GetUnclaimedDaysResponse> response = co_await DailyStreakAPI::GetUnclaimedDaysAsync();
        if (!callback) co_return;
        if (!response) co_return callback(false, std::nullopt);
        callback(response->success, response->data ? response->data->unclaimedDays : std::nullopt);
    });
}

int DailyStreakManager::GetRewardForStreak(int streak) const {
    if (!cachedData || !cachedData->streaks) return 0;
    const auto& table = *cachedData->streaks;
    // The first row with that number wins. A number that the table lacks earns 0, as does a
    // missing table.
    const auto row = std::ranges::find(table, streak, &StreakData::streak);
    return row == table.end() ? 0 : row->reward;
}

int DailyStreakManager::StreakOf(const std::string& date) const {
    const auto found = dateToStreak.find(date);
    return found == dateToStreak.end() ? 0 : found->second;
}

// Numbers claimed and unclaimed days together, so a run continues across both lists. With the 1st
// and 2nd claimed and the 3rd and 5th unclaimed, the numbers are 1, 2, 3 and, after the gap, 1
// again.
void DailyStreakManager::MapStreaksFromDates() {
    dateToStreak.clear();
    streakToDate.clear();
    if (!cachedData) return;
    int counter = 0;
    std::optional<DateTime> previous;
    for (const DateTime& day : DaysOf({&OrEmpty(cachedData->claimedDays), &OrEmpty(cachedData->unclaimedDays)})) {
        counter = previous && day - *previous == TimeSpan::FromDays(1) ? counter + 1 : 1;
        previous = day;
        dateToStreak[DayText(day)] = counter;
        // Numbers repeat between runs, so the latest day with a number replaces earlier ones: in
        // the example above, 1 ends up at the 5th.
        streakToDate[counter] = DayText(day);
    }
}

// Today is always in the list, claimed or not, so the list is never empty. If the 2nd and 3rd are
// unclaimed with numbers 2 and 3, and today, the 4th, is claimed with number 4, a length of 7
// gives those three and four coming days numbered 5 to 8.
std::vector<StreakData> DailyStreakManager::BuildStreakDisplayList(int streaksToShow) const {
    std::vector<StreakData> list;
    std::set<std::string> listed;
    if (cachedData) {
        for (const DateTime& day : DaysOf({&OrEmpty(cachedData->unclaimedDays)})) {
            const std::string text = DayText(day);
            if (!listed.insert(text).second) continue;
            const int number = StreakOf(text);
            if (number == 0) continue;
            list.push_back({number, GetRewardForStreak(number), text});
        }
    }
    const std::string today = TodayText();
    // A today that is in neither list has number 0; it is shown as the first day of a run.
    const int todayNumber = std::max(StreakOf(today), 1);
    if (!listed.contains(today)) list.push_back({todayNumber, GetRewardForStreak(todayNumber), today});
    // Waiting days are not cut off: with nine of them and a length of 7 this is negative, no
    // coming day is added, and the list is longer than asked for.
    const int coming = streaksToShow - static_cast<int>(list.size());
    for (int i = 1; i <= coming; ++i) list.push_back({todayNumber + i, GetRewardForStreak(todayNumber + i), {}});
    // Dated days first, by date; then the coming days by number.
    std::ranges::stable_sort(list, [](const StreakData& a, const StreakData& b) {
        if (a.claimDate.has_value() != b.claimDate.has_value()) return a.claimDate.has_value();
        // Comparing texts gives date order because year, month and day have fixed widths and come
        // in that order.
        return a.claimDate ? *a.claimDate < *b.claimDate : a.streak < b.streak;
    });
    return list;
}

bool DailyStreakManager::IsClaimed(const StreakData& data) const {
    return data.claimDate && cachedData && Contains(cachedData->claimedDays, *data.claimDate);
}

bool DailyStreakManager::IsCurrent(const StreakData& data) const {
    return data.claimDate == TodayText();
}

// Today counts as claimable even when the server does not list it as unclaimed, as long as it is
// not among the claimed days. An earlier day must be listed.
bool DailyStreakManager::IsClaimable(const StreakData& data) const {
    if (!data.claimDate || data.claimDate->empty() || IsClaimed(data)) return false;
    return *data.claimDate == TodayText() || (cachedData && Contains(cachedData->unclaimedDays, *data.claimDate));
}

bool DailyStreakManager::IsUnclaimed(const StreakData& data) const {
    return data.claimDate && cachedData && Contains(cachedData->unclaimedDays, *data.claimDate);
}

// The list builder leaves the date out only for coming days, so a missing date is what marks them.
bool DailyStreakManager::IsUpcoming(const StreakData& data) const {
    return !data.claimDate;
}

}  // namespace sw::TindraWeb3SDK

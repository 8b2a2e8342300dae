#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/cancellation.h"
#include "base/date_time.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "base/random.h"
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "rewards/features/engagement/daily_poll_records.h"

namespace sw::TindraWeb3SDK::Engagement {

/// The request pieces of the daily polls. No poll operation sends a request.
class DailyPollAPI {
public:
    static HttpHeaders Headers();
    static constexpr auto Platform = "android";
    /// "gameId=<app>&platform=android".
    static std::string Arguments();
    /// Cancels and drops the pending requests' source.
    static void OnQuit();

    static inline std::optional<CancellationSource> cts{std::in_place};
};

/// The quiz of the day: picks the active poll of its data file, keeps the player's selections and grades them.
/// Nothing is sent, granted or stored: every launch starts with the data file's states.
class DailyPollManager final : public Component {
public:
    using Answer = std::shared_ptr<DailyPollAnswerData>;
    using Question = std::shared_ptr<DailyPollQuestionData>;
    using Poll = std::shared_ptr<DailyPollData>;
    using Feedback = std::function<void(bool success, const std::vector<Answer>& incorrectAnswers,
                                        const std::vector<Question>& unansweredQuestions)>;

    static void Describe(TypeBuilder<DailyPollManager>& type);
    static Ref<DailyPollManager> Instance() { return instance; }
    static inline Event<> InstanceCreated;

    /// Sets the polls to the data file's and orders them afresh.
    void GetCurrentPolls();
    /// The cached poll, or else the first in progress, or else the first new one; null when there is none.
    Poll GetActivePoll();
    /// `DateTime::MinValue()` without an active poll or a readable expiry.
    DateTime GetActivePollExpiryDate();
    void SelectAnswer(const Answer& answer);
    void DeselectAnswer(const Answer& answer);
    bool IsAnswerSelected(const Answer& answer) const;
    /// Grades the active poll and calls back once, at once. Without an active poll it does nothing.
    void CheckAnswers(const Feedback& callback);
    /// Marks the active poll completed. Without one it does nothing.
    void SubmitPoll();

    /// By `key`, ascending; items of equal keys in a random order.
    template <class T, class Key>
    static std::vector<T> OrderWithRandomTies(const std::vector<T>& items, Key key);

    bool IsInitialized() const { return isInitialized; }
    const std::vector<Poll>& CurrentPolls() const { return currentPolls; }

    std::vector<Poll> fakePolls;
    Event<> PollSubmitted;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnQuit() override { DailyPollAPI::OnQuit(); }

private:
    void Initialize();
    void Deinitialize();
    void ArrangeQuestions();
    static void ArrangeAnswers(DailyPollQuestionData& question);

    static inline Ref<DailyPollManager> instance;
    std::vector<Poll> currentPolls;
    Poll currentActivePoll;
    /// By the answer record's identity, in the order the answers were first touched.
    OrderedMap<Answer, bool> userAnswers;
    bool isInitialized = false;
};

template <class T, class Key>
std::vector<T> DailyPollManager::OrderWithRandomTies(const std::vector<T>& items, Key key) {
    RandomGenerator& random = Random::Generator();
    const auto shuffled = [&](std::vector<T> group) {
        std::vector<std::pair<int, T>> keyed;
        for (T& item : group) keyed.emplace_back(random.Range(0, std::numeric_limits<int>::max()), std::move(item));
        std::ranges::stable_sort(keyed, {}, &std::pair<int, T>::first);
        std::vector<T> result;
        for (auto& [drawn, item] : keyed) result.push_back(std::move(item));
        return result;
    };
    std::vector<T> byKey = items;
    std::ranges::stable_sort(byKey, {}, key);
    std::vector<T> result;
    for (auto start = byKey.begin(); start != byKey.end();) {
        const auto end = std::find_if(start, byKey.end(), [&](const T& item) { return key(item) != key(*start); });
        for (T& item : shuffled(std::vector<T>(start, end))) result.push_back(std::move(item));
        start = end;
    }
    return result;
}

}  // namespace sw::TindraWeb3SDK::Engagement

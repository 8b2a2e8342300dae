/*
 * Picks one poll from the data file's list, records which answers the player has switched on, and
 * grades them against the answer records. The list is copied from fakePolls and put in order at
 * start or on the first request, whichever comes first, and one poll is then cached as active.
 * Selections are keyed by answer record, so CheckAnswers can match them to the cached poll's
 * questions. SubmitPoll drops that cache, which lets the next GetActivePoll search again.
 */
#include "rewards/features/engagement/daily_poll_manager.h"

#include "base/format.h"
#include "base/url.h"
#include "engine/system/app_info.h"
#include "rewards/core/network/request_handler.h"

namespace sw::TindraWeb3SDK::Engagement {

HttpHeaders DailyPollAPI::Headers() {
    return LoginHeaders();
}

std::string DailyPollAPI::Arguments() {
    return Format("gameId={0}&platform={1}", PercentEncode(AppInfo::PackageId()), Platform);
}

void DailyPollAPI::OnQuit() {
    if (!cts) return;
    if (!cts->IsCancelled()) cts->Cancel();
    cts.reset();
}

void DailyPollManager::Describe(TypeBuilder<DailyPollManager>& type) {
    type.Base<Component>();
    type.Field("fakePolls", &DailyPollManager::fakePolls);
}

void DailyPollManager::OnCreated() {
    // A second manager destroys its own object and raises no event. Its OnDestroyed then returns
    // early, so the registered instance stays in place.
    if (instance) return Object().Destroy();
    instance = this;
    InstanceCreated.Raise();
}

void DailyPollManager::OnStarted() {
    Initialize();
}

void DailyPollManager::OnDestroyed() {
    if (instance != this) return;
    Deinitialize();
    instance = nullptr;
}

void DailyPollManager::Initialize() {
    if (isInitialized) return;
    GetCurrentPolls();
    isInitialized = true;
}

void DailyPollManager::Deinitialize() {
    // The polls in use are the data file's own list.
    fakePolls.clear();
    currentPolls.clear();
    isInitialized = false;
}

void DailyPollManager::GetCurrentPolls() {
    // Only the pointers are copied: the new order and a later Completed state are written to the
    // same records that fakePolls holds.
    currentPolls = fakePolls;
    ArrangeQuestions();
}

void DailyPollManager::ArrangeQuestions() {
    for (const Poll& poll : currentPolls) {
        if (!poll) continue;
        // Orders 2, 1, 1 come out as the two 1s in random order, then the 2.
        poll->questions = OrderWithRandomTies(poll->questions, [](const Question& each) { return each->order; });
        for (const Question& question : poll->questions) ArrangeAnswers(*question);
    }
}

void DailyPollManager::ArrangeAnswers(DailyPollQuestionData& question) {
    question.answers = OrderWithRandomTies(question.answers, [](const Answer& each) { return each->order; });
}

DailyPollManager::Poll DailyPollManager::GetActivePoll() {
    // A window that is made ready before this manager starts asks already.
    Initialize();
    if (currentActivePoll) return currentActivePoll;
    // The state is the outer loop, so an in-progress poll at the end of the list still wins over a
    // new one at the front.
    for (const DailyPollState wanted : {DailyPollState::InProgress, DailyPollState::New}) {
        const auto found =
            std::ranges::find_if(currentPolls, [&](const Poll& poll) { return poll && poll->state == wanted; });
        if (found != currentPolls.end()) return currentActivePoll = *found;
    }
    return nullptr;
}

DateTime DailyPollManager::GetActivePollExpiryDate() {
    const Poll poll = GetActivePoll();
    if (!poll) return DateTime::MinValue();
    return DateTime::TryParse(poll->expiryDate).value_or(DateTime::MinValue());
}

void DailyPollManager::SelectAnswer(const Answer& answer) {
    if (answer) userAnswers[answer] = true;
}

void DailyPollManager::DeselectAnswer(const Answer& answer) {
    if (answer) userAnswers[answer] = false;
}

bool DailyPollManager::IsAnswerSelected(const Answer& answer) const {
    const auto found = userAnswers.find(answer);
    return found != userAnswers.end() && found->second;
}

void DailyPollManager::CheckAnswers(const Feedback& callback) {
    // A poll window shown again after its poll was completed has nothing left to grade.
    if (!currentActivePoll) return;
    std::vector<Answer> incorrect;
    std::vector<Question> unanswered;
    for (const Question& question : currentActivePoll->questions) {
        bool anySelected = false;
        for (const auto& [answer, selected] : userAnswers) {
            if (!selected || (std::ranges::find(question->answers, answer)) == question->answers.end()) continue;
            // One selected answer is enough for a question to count as answered. Deselected
            // answers stay in the map as false and are skipped above.
            anySelected = true;
            if (!answer->isCorrect) incorrect.push_back(answer);
        }
        if (!anySelected) unanswered.push_back(question);
    }
    if (callback) callback(incorrect.empty() && unanswered.empty(), incorrect, unanswered);
}

void DailyPollManager::SubmitPoll() {
    // The cache is emptied and the state set before the event is raised, so a listener that asks
    // for the active poll gets the next one or null.
    const Poll poll = std::exchange(currentActivePoll, nullptr);
    if (!poll) return;
    poll->state = DailyPollState::Completed;
    PollSubmitted.Raise();
}

}  // namespace sw::TindraWeb3SDK::Engagement

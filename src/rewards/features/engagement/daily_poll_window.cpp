/*
 * Shows the active poll as a list of question views, each with its own option views, and turns the
 * manager's grading into coloured feedback and dialogs. UpdateData fetches the poll and fills the
 * questions, and each question wires its toggles so that changes reach its options or the manager.
 * Submit asks the manager to grade, and the result comes back through OnFeedbackReceived. Views
 * are pooled: those already placed under the parent are adopted first, copies cover the shortfall,
 * and surplus ones are hidden.
 */
#include "rewards/features/engagement/daily_poll_window.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/daily_poll_manager.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/engagement/time_left_display.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

constexpr Color unansweredColour{1, 0, 0, 1};

/// The components of `parent`'s children that `cache` does not hold yet, in child order, so that views placed in a
/// template are used before copies are made.
template <class T>
void AdoptChildren(const Ref<SceneObject>& parent, std::vector<Ref<T>>& cache) {
    if (!parent) return;
    for (const Ref<SceneObject>& child : parent->Children()) {
        const Ref<T> view = child->GetComponent<T>();
        // The search keeps repeated calls from adding a view twice, including copies that were put
        // in the cache when they were made.
        if (view && (std::ranges::find(cache, view) == cache.end())) cache.push_back(view);
    }
}

}  // namespace

void DailyPollQuestion::Describe(TypeBuilder<DailyPollQuestion>& type) {
    type.Base<Component>();
    type.Field("label", &DailyPollQuestion::label);
    type.Field("answerTemplate", &DailyPollQuestion::answerTemplate);
    type.Field("answersParent", &DailyPollQuestion::answersParent);
    type.Field("border", &DailyPollQuestion::border);
    type.Field("toggleGroup", &DailyPollQuestion::toggleGroup);
}

void DailyPollQuestion::OnStarted() {
    // Remembers the border's own colour so that ResetBorder can undo the unanswered mark. Until
    // this runs, the default from the class declaration is used.
    if (border) defaultBorderColor = border->color;
}

void DailyPollQuestion::OnDestroyed() {
    ResetBorder();
}

void DailyPollQuestion::ResetBorder() {
    if (border) border->color = defaultBorderColor;
}

// The order matters: placed options are adopted before any copies are made, and the selection
// limit is set before CreateAnswers, which wires the toggles by it. A null question hides the
// whole view.
void DailyPollQuestion::Initialize(const Question& questionData) {
    data = questionData;
    if (!data) return Object().SetActive(false);
    AdoptChildren(answersParent, answersCache);
    if (label) label->SetText(data->question);
    DetermineMaxSelectable();
    CreateAnswers();
}

// The limit is the number of right answers, or all answers when none is marked right. Four answers
// with two right give 2, four with none right give 4, and no data gives 0.
void DailyPollQuestion::DetermineMaxSelectable() {
    const int answers = data ? static_cast<int>(data->answers.size()) : 0;
    maxSelectable = data ? static_cast<int>(std::ranges::count_if(
                               data->answers, [](const Answer& answer) { return answer && answer->isCorrect; }))
                         : 0;
    if (maxSelectable <= 0 || maxSelectable > answers) maxSelectable = answers;
}

void DailyPollQuestion::CreateAnswers() {
    if (!answerTemplate || !data) return;
    // Copies only what is lacking: with three cached views and five answers, two are made. The
    // cache never shrinks, so a later, shorter question reuses its first views.
    while (answersCache.size() < data->answers.size()) {
        answersCache.push_back(CopyObjectOf(answerTemplate, answersParent));
    }
    for (std::size_t i = 0; i < data->answers.size(); ++i) {
        const Answer answer = data->answers[i];
        const Ref<EngageChoiceOption>& view = answersCache[i];
        view->Initialize(answer);
        const Ref<Toggle> toggle = view->ChoiceToggle();
        if (toggle) {
            // A reused view may still carry the handler of an earlier question, which captured
            // that question's answer; it has to go before the new one is added.
            toggle->onValueChanged.Clear();
            // With a limit of one, the toggles share a group and only switching on is passed
            // along, to every option of the question. Otherwise they have no group, both
            // directions are reported to the manager, and the limit is enforced by
            // OnMultiSelectChanged.
            if (maxSelectable == 1) {
                toggle->SetGroup(toggleGroup);
                toggle->onValueChanged.Subscribe(this, [this, answer](bool isOn) {
                    if (isOn) OnAnswerSelected(answer);
                });
            } else {
                toggle->SetGroup(nullptr);
                toggle->onValueChanged.Subscribe(this, [this, answer](bool isOn) {
                    if (const auto manager = DailyPollManager::Instance()) {
                        isOn ? manager->SelectAnswer(answer) : manager->DeselectAnswer(answer);
                    }
                    OnMultiSelectChanged();
                });
            }
        }
        view->Object().SetActive(true);
    }
    // Views beyond the current answers are hidden and also lose their group and handlers, so they
    // no longer act for an earlier question. With five views and three answers, these are indexes
    // 3 and 4.
    for (std::size_t i = data->answers.size(); i < answersCache.size(); ++i) {
        const Ref<EngageChoiceOption>& view = answersCache[i];
        view->Object().SetActive(false);
        if (const Ref<Toggle> toggle = view->ChoiceToggle()) {
            toggle->SetGroup(nullptr);
            toggle->onValueChanged.Clear();
        }
    }
}

void DailyPollQuestion::OnAnswerSelected(const Answer& answer) {
    // Loops over a copy, so a change to the cache during these calls can't invalidate the
    // iteration.
    for (const Ref<EngageChoiceOption>& view : std::vector(answersCache)) {
        if (view) view->OnAnswerSelected(answer);
    }
    ResetBorder();
}

void DailyPollQuestion::OnMultiSelectChanged() {
    // A question marked unanswered is answered again by any change.
    ResetBorder();
    const auto isOn = [](const Ref<EngageChoiceOption>& view) {
        return view && view->Object().IsActiveSelf() && view->ChoiceToggle() && view->ChoiceToggle()->IsOn();
    };
    // Hidden options don't count, even if their toggles are still on.
    if (std::ranges::count_if(answersCache, isOn) <= maxSelectable) return;
    // Searches from the back, so the last option in cache order that is on gets switched off: with
    // a limit of 2 and options 0, 1 and 3 on, it is option 3. The count above is over a limit of
    // at least 0, so one is always found.
    const auto last = std::ranges::find_if(answersCache.rbegin(), answersCache.rend(), isOn);
    (*last)->ChoiceToggle()->SetIsOn(false);
}

void DailyPollQuestion::FeedbackQuestion(const std::vector<Answer>& incorrectAnswers,
                                         const std::vector<Question>& unansweredQuestions) {
    if (!data) return;
    // Questions and answers are matched by record pointer, so equal texts don't mix them up. An
    // unanswered question gets only the border; its options are left as they are.
    if ((std::ranges::find(unansweredQuestions, data)) != unansweredQuestions.end()) {
        if (border) border->color = unansweredColour;
        return;
    }
    // Each option is told whether its answer is missing from the incorrect list, so right answers
    // and unselected ones get true as well.
    for (const Ref<EngageChoiceOption>& view : answersCache) {
        if (view)
            view->FeedbackAnswer((std::ranges::find(incorrectAnswers, view->PollOptionData())) ==
                                 incorrectAnswers.end());
    }
}

void DailyPollWindowData::Describe(TypeBuilder<DailyPollWindowData>& type) {
    type.Field("timeLeftDisplay", &DailyPollWindowData::timeLeftDisplay);
    type.Field("questionTemplate", &DailyPollWindowData::questionTemplate);
    type.Field("questionsParent", &DailyPollWindowData::questionsParent);
}

void DailyPollWindow::Describe(TypeBuilder<DailyPollWindow>& type) {
    type.Base<BaseWindow<DailyPollWindowData>>();
    type.Action("Submit", &DailyPollWindow::Submit);
}

void DailyPollWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    StartRoutine(RebuildAtEndOfFrame());
}

Task<> DailyPollWindow::RebuildAtEndOfFrame() {
    // Waits a frame so that the layout is rebuilt after the work of the enabling frame.
    co_await NextFrame();
    if (data.questionsParent) {
        if (const auto rect = data.questionsParent->GetComponent<UiRect>()) rect->RebuildLayout();
    }
}

void DailyPollWindow::UpdateData() {
    const auto manager = DailyPollManager::Instance();
    if (!manager) return;
    // Fetched only while empty, so a poll set through InjectData or found by an earlier update
    // stays, even once it is completed.
    if (!pollData) pollData = manager->GetActivePoll();
    if (!pollData) return;
    if (data.timeLeftDisplay) data.timeLeftDisplay->StartCountdown(manager->GetActivePollExpiryDate());
    AdoptChildren(data.questionsParent, questionsCache);
    UpdateQuestions();
}

void DailyPollWindow::UpdateQuestions() {
    if (!data.questionTemplate || !pollData) return;
    while (questionsCache.size() < pollData->questions.size()) {
        questionsCache.push_back(CopyObjectOf(data.questionTemplate, data.questionsParent));
    }
    for (std::size_t i = 0; i < questionsCache.size(); ++i) {
        const Ref<DailyPollQuestion>& view = questionsCache[i];
        const bool used = i < pollData->questions.size();
        // Activation comes first because Initialize switches the view off again for a null
        // question; the other way round would show it empty.
        view->Object().SetActive(used);
        if (used) view->Initialize(pollData->questions[i]);
    }
}

void DailyPollWindow::Submit() {
    const auto manager = DailyPollManager::Instance();
    // A completed poll's window has nothing left to grade, and must not grade the poll that came after it.
    if (!manager || !pollData || pollData->state == DailyPollState::Completed) return;
    // The manager grades its own active poll, not one passed in, so the window goes on only when
    // both hold the same record.
    if (manager->GetActivePoll() != pollData) return;
    const auto windows = WindowManager::Instance();
    if (!processingWindow && windows) processingWindow = windows->GetWindow<ProcessingWindow>();
    // Must be shown before the grading call: CheckAnswers calls back before it returns, and
    // OnFeedbackReceived hides this window again. The check above ensures there is an active poll,
    // without which no callback would come.
    if (processingWindow) processingWindow->Show();
    manager->CheckAnswers(WhileAlive(this, [this](bool success, const auto& incorrect, const auto& unanswered) {
        OnFeedbackReceived(success, incorrect, unanswered);
    }));
}

void DailyPollWindow::OnFeedbackReceived(bool success, const std::vector<DailyPollQuestion::Answer>& incorrectAnswers,
                                         const std::vector<DailyPollQuestion::Question>& unansweredQuestions) {
    if (processingWindow) processingWindow->HideInstant();
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    const auto manager = DailyPollManager::Instance();
    if (success) {
        // The poll is completed before the dialog is looked at, so it counts as submitted even
        // when there is no dialog to show.
        if (manager) manager->SubmitPoll();
        if (!dialog) return;
        // The dialog shows over the windows and outside their history, so it must close by itself.
        dialog->Show("Daily Poll Submitted", "Congratulations on successfully completing the Daily Poll!", {"OK"},
                     {WhileAlive(this, [this, dialog] {
                         if (dialog) dialog->Hide();
                         RequestBack();
                     })});
        return;
    }
    // Every question gets the full lists and picks out its own entries. This happens with or
    // without a dialog.
    for (const Ref<DailyPollQuestion>& view : questionsCache) {
        if (view) view->FeedbackQuestion(incorrectAnswers, unansweredQuestions);
    }
    if (dialog) dialog->Show("Daily Poll", "There are errors in the Daily Poll");
}

}  // namespace sw::TindraWeb3SDK::Engagement

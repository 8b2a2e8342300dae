/*
 * Shows a survey as a row with a button, and its questions in a window where the answers are
 * checked and submitted. A press on the row hands the survey to InjectData, which makes question
 * views or brings back earlier ones, and then the window shows. Submit has the manager verify the
 * answers, and OnInputVerified either completes the survey or marks the failing question. Views
 * and questions are matched by shared record, so a survey must keep its record objects to get its
 * old views back.
 */
#include "rewards/features/engagement/survey_window.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/survey_questions.h"
#include "rewards/features/engagement/surveys_manager.h"
#include "rewards/features/engagement/time_left_display.h"

namespace sw::TindraWeb3SDK::Engagement {

void SurveyButton::Describe(TypeBuilder<SurveyButton>& type) {
    type.Base<Component>();
    type.Field("surveyImage", &SurveyButton::surveyImage);
    type.Field("surveyButton", &SurveyButton::surveyButton);
    type.Field("surveyTitle", &SurveyButton::surveyTitle);
}

void SurveyButton::Initialize(const std::shared_ptr<SurveyData>& surveyData) {
    if (surveyButton) surveyButton->onClick.Clear();
    data = surveyData;
    if (!data) return Object().SetActive(false);
    if (const auto manager = SurveysManager::Instance()) {
        // Loading waits on the network, so the picture may arrive after the row is gone;
        // WhileAlive drops the call then.
        manager->GetSurveyImage(data->id, WhileAlive(this, [this](const std::shared_ptr<Sprite>& picture) {
                                    OnSurveyImageLoaded(picture);
                                }));
    }
    if (surveyTitle) surveyTitle->SetText(data->title);
    UpdateData();
}

void SurveyButton::UpdateData() {
    if (!data || !surveyButton) return;
    const auto manager = SurveysManager::Instance();
    const bool completed = manager && manager->IsSurveyCompleted(data->id);
    surveyButton->SetLabel(completed ? "Completed" : "Earn now!");
    surveyButton->interactable = !completed;
    // Removed before it is added again, so repeated updates leave a single listener and one press
    // opens the window once.
    surveyButton->onClick.Unsubscribe(this, &SurveyButton::ShowSurveyWindow);
    if (!completed) surveyButton->onClick.Subscribe(this, &SurveyButton::ShowSurveyWindow);
}

void SurveyButton::OnSurveyImageLoaded(const std::shared_ptr<Sprite>& picture) {
    if (surveyImage) surveyImage->SetSprite(picture);
}

void SurveyButton::ShowSurveyWindow() {
    if (!data) {
        if (surveyButton) surveyButton->interactable = false;
        return;
    }
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    if (const auto window = windows->GetWindow<SurveyWindow>()) {
        // Filled before it is shown, so the window does not open with the questions of an earlier
        // survey.
        window->InjectData(data);
        window->Show();
    }
}

void SurveyWindowData::Describe(TypeBuilder<SurveyWindowData>& type) {
    type.Field("timeLeftDisplay", &SurveyWindowData::timeLeftDisplay);
    type.Field("questionsParent", &SurveyWindowData::questionsParent);
    type.Field("choiceQuestionTemplate", &SurveyWindowData::choiceQuestionTemplate);
    type.Field("openQuestionTemplate", &SurveyWindowData::openQuestionTemplate);
}

void SurveyWindow::Describe(TypeBuilder<SurveyWindow>& type) {
    type.Base<BaseWindow<SurveyWindowData>>();
    type.Action("Submit", &SurveyWindow::Submit);
}

void SurveyWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    StartRoutine(RebuildAtEndOfFrame());
}

// Lets a frame pass after the window is enabled, then lays out the question column again; its
// views were made in InjectData, before the window showed.
Task<> SurveyWindow::RebuildAtEndOfFrame() {
    co_await NextFrame();
    if (data.questionsParent) {
        if (const auto rect = data.questionsParent->GetComponent<UiRect>()) rect->RebuildLayout();
    }
}

// Compares record pointers, not ids, so a question with the same id in another survey does not
// count. Without a survey, no view is current.
bool SurveyWindow::IsCurrent(const UISurveyQuestion& view) const {
    return surveyData && (std::ranges::find(surveyData->questions, view.Data()) != surveyData->questions.end());
}

void SurveyWindow::InjectData(const std::shared_ptr<SurveyData>& survey) {
    surveyData = survey;
    for (const Ref<UISurveyQuestion>& view : cache) {
        if (view) view->Object().SetActive(IsCurrent(*view));
    }
    if (!surveyData) return;
    for (const auto& question : surveyData->questions) CreateQuestion(surveyData->id, question);
}

void SurveyWindow::CreateQuestion(const std::string& surveyId, const std::shared_ptr<SurveyQuestionData>& question) {
    // A question without a config gets no view, and the manager's check lets it pass with a
    // warning.
    if (!question || !question->config) return;
    // An existing view still holds the player's input, so it is kept as it is instead of being
    // made again.
    if (std::ranges::any_of(cache,
                            [&](const Ref<UISurveyQuestion>& view) { return view && view->Data() == question; })) {
        return;
    }
    Ref<UISurveyQuestion> view;
    // The config's real type picks the template; questionType has no say.
    if (std::dynamic_pointer_cast<SurveyChoiceOptionConfig>(question->config) && data.choiceQuestionTemplate) {
        view = CopyObjectOf(data.choiceQuestionTemplate, data.questionsParent);
    } else if (std::dynamic_pointer_cast<SurveyOpenResponseConfig>(question->config) && data.openQuestionTemplate) {
        view = CopyObjectOf(data.openQuestionTemplate, data.questionsParent);
    }
    if (!view) return;
    view->Object().SetActive(true);
    view->Initialize(surveyId, question);
    cache.push_back(view);
}

void SurveyWindow::Submit() {
    const auto manager = SurveysManager::Instance();
    if (!manager || !surveyData) return;
    const auto windows = WindowManager::Instance();
    if (!processingWindow && windows) processingWindow = windows->GetWindow<ProcessingWindow>();
    // Shown before the check starts, because the manager calls back before VerifyUserInput returns
    // and that callback hides this window; the other order would leave it up.
    if (processingWindow) processingWindow->Show();
    manager->VerifyUserInput(
        surveyData->id, WhileAlive(this, [this](bool success, const std::string& surveyId, const std::string& question,
                                                const std::string& message) {
            OnInputVerified(success, surveyId, question, message);
        }));
}

void SurveyWindow::OnInputVerified(bool success, const std::string& surveyId, const std::string& incorrectQuestion,
                                   const std::string& message) {
    if (processingWindow) processingWindow->HideInstant();
    const auto manager = SurveysManager::Instance();
    // Completes the survey as soon as it is verified, not when the player presses OK, so it counts
    // even if the dialog is never answered.
    if (success && manager) manager->SubmitSurvey(surveyId);
    if (!success && !incorrectQuestion.empty()) {
        // Views of an earlier survey may hold a question of the same id.
        const auto view = std::ranges::find_if(cache, [&](const Ref<UISurveyQuestion>& each) {
            return each && IsCurrent(*each) && each->Data()->id == incorrectQuestion;
        });
        // The mark stays until the player works with that question again, which restores the
        // border's colour.
        if (view != cache.end()) (*view)->MarkIncorrect();
    }
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    if (!dialog) {
        // Without a dialog there is no OK to press, so a completed survey goes back at once; a
        // failed one stays open for another try.
        if (success) RequestBack();
        return;
    }
    if (!success) return dialog->Show("Survey incomplete", message);
    // The dialog shows over the windows and outside their history, so it must close by itself.
    dialog->Show("Survey complete", message, {"OK"}, {WhileAlive(this, [this, dialog] {
                     if (dialog) dialog->Hide();
                     RequestBack();
                 })});
}

}  // namespace sw::TindraWeb3SDK::Engagement

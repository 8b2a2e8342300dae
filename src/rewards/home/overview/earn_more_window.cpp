/*
 * Shows the sections that OverviewManager allows, or a fallback section when it allows none, and
 * fills in the daily poll and the surveys. Initialize waits for that manager if it does not exist
 * yet; UpdateAllSections then sets the sections, marks the window initialized and loads the data.
 * Surveys arrive through a callback and are drawn in cached rows that are reused between updates.
 * Enabling an initialized window also rebuilds its scroll layout a few frames later.
 */
#include "rewards/home/overview/earn_more_window.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/daily_poll_manager.h"
#include "rewards/features/engagement/daily_poll_window.h"
#include "rewards/features/engagement/survey_window.h"
#include "rewards/home/overview/overview_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr int framesBeforeLayout = 5;

// Lets callers pass scene references that were left empty.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void EarnMoreWindowData::Describe(TypeBuilder<EarnMoreWindowData>& type) {
    type.Field("scrollRect", &EarnMoreWindowData::scrollRect);
    type.Field("nothingSection", &EarnMoreWindowData::nothingSection);
    type.Field("questsSection", &EarnMoreWindowData::questsSection);
    type.Field("surveysSection", &EarnMoreWindowData::surveysSection);
    type.Field("dailyPollSection", &EarnMoreWindowData::dailyPollSection);
    type.Field("dailyPollDescription", &EarnMoreWindowData::dailyPollDescription);
    type.Field("dailyPollButton", &EarnMoreWindowData::dailyPollButton);
    type.Field("noSurveysPanel", &EarnMoreWindowData::noSurveysPanel);
    type.Field("surveyTemplate", &EarnMoreWindowData::surveyTemplate);
    type.Field("surveyTemplate", &EarnMoreWindowData::surveyTemplate);
    type.Field("surveyParent", &EarnMoreWindowData::surveyParent);
}

void EarnMoreWindow::Describe(TypeBuilder<EarnMoreWindow>& type) {
    type.Base<BaseWindow<EarnMoreWindowData>>();
    type.Action("ShowDailyPollWindow", &EarnMoreWindow::ShowDailyPollWindow);
}

void EarnMoreWindow::Initialize() {
    surveyCache.clear();
    if (data.surveyParent) {
        // Hides whatever the scene keeps under surveyParent, so that only rows filled later are
        // seen.
        for (const Ref<SceneObject>& child : data.surveyParent->Children()) child->SetActive(false);
    }
    sectionObjects = {{OverviewSubsection::Quests, data.questsSection},
                      {OverviewSubsection::Surveys, data.surveysSection},
                      {OverviewSubsection::DailyPoll, data.dailyPollSection}};
    // Without a manager the window stays uninitialized until InstanceCreated calls
    // UpdateAllSections.
    if (OverviewManager::Instance()) return UpdateAllSections();
    OverviewManager::InstanceCreated.Subscribe(this, &EarnMoreWindow::UpdateAllSections);
}

void EarnMoreWindow::UpdateAllSections() {
    OverviewManager::InstanceCreated.Unsubscribe(this, &EarnMoreWindow::UpdateAllSections);
    const auto manager = OverviewManager::Instance();
    if (!manager) return;
    bool any = false;
    for (const auto& [subsection, object] : sectionObjects) {
        const bool shown = manager->CanDisplaySubsection(subsection);
        SetActive(object, shown);
        // Counts what the manager allows, not what the scene has: one allowed subsection hides the
        // fallback even if its object is empty.
        any = any || shown;
    }
    SetActive(data.nothingSection, !any);
    SetIsInitialized(true);
    UpdateData();
}

void EarnMoreWindow::UpdateData() {
    UpdateDailyPoll();
    UpdateSurvey();
}

void EarnMoreWindow::UpdateDailyPoll() {
    using Engagement::DailyPollManager;
    const auto manager = OverviewManager::Instance();
    if (!manager || !manager->CanDisplaySubsection(OverviewSubsection::DailyPoll)) return;
    const auto polls = DailyPollManager::Instance();
    if (!polls) return;
    // With no active poll this also clears the stored one. The early returns above leave it as it
    // was.
    dailyPollData = polls->GetActivePoll();
    if (dailyPollData) {
        if (data.dailyPollDescription) data.dailyPollDescription->SetText(dailyPollData->description);
        return;
    }
    if (data.dailyPollButton) data.dailyPollButton->Object().SetActive(false);
    if (data.dailyPollDescription) data.dailyPollDescription->SetText("Completed");
}

void EarnMoreWindow::UpdateSurvey() {
    using Engagement::SurveysManager;
    // This method is itself the handler of both events and subscribes again below. Removing itself
    // first keeps handlers from piling up with each update.
    SurveysManager::InstanceCreated.Unsubscribe(this, &EarnMoreWindow::UpdateSurvey);
    const auto surveys = SurveysManager::Instance();
    if (surveys) surveys->SurveyUpdated.Unsubscribe(this, &EarnMoreWindow::UpdateSurvey);
    const auto manager = OverviewManager::Instance();
    if (!manager || !manager->CanDisplaySubsection(OverviewSubsection::Surveys)) return;
    if (!surveys) {
        SurveysManager::InstanceCreated.Subscribe(this, &EarnMoreWindow::UpdateSurvey);
        return;
    }
    surveys->SurveyUpdated.Subscribe(this, &EarnMoreWindow::UpdateSurvey);
    // Shown until the answer arrives; OnSurveysReceived then decides.
    SetActive(data.noSurveysPanel, true);
    surveys->GetActiveSurveys(
        WhileAlive(this, [this](const auto& active, const auto& completed) { OnSurveysReceived(active, completed); }));
}

void EarnMoreWindow::OnSurveysReceived(const Engagement::SurveysManager::SurveyList& active,
                                       const Engagement::SurveysManager::SurveyList& completed) {
    Engagement::SurveysManager::SurveyList list;
    // Active surveys come first, and one in both lists is kept once: active A, B and completed B,
    // C give A, B, C.
    for (const auto* part : {&active, &completed}) {
        for (const auto& survey : *part) {
            if (std::ranges::find(list, survey) == list.end()) list.push_back(survey);
        }
    }
    // Set before the template check, so the panel is right even when no rows can be made.
    SetActive(data.noSurveysPanel, list.empty());
    if (!data.surveyTemplate) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With two cached rows and three surveys, rows 0 and 1 are reused and row 2 is copied. If
        // one survey is left later, the loop at the end hides rows 1 and 2.
        if (i == surveyCache.size()) surveyCache.push_back(CopyObjectOf(data.surveyTemplate, data.surveyParent));
        // A reused row may have been hidden by a shorter list, and a copy may come from a hidden
        // template.
        surveyCache[i]->Object().SetActive(true);
        surveyCache[i]->Initialize(list[i]);
    }
    for (std::size_t i = list.size(); i < surveyCache.size(); ++i) surveyCache[i]->Object().SetActive(false);
}

void EarnMoreWindow::ShowDailyPollWindow() {
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    const auto window = windows->GetWindow<Engagement::DailyPollWindow>();
    // Tries once more, as the poll may not have been available when the window was filled. It can
    // still be empty afterwards.
    if (!dailyPollData) UpdateDailyPoll();
    if (!window) return;
    // Handed over before Show, so the poll window has it when it opens.
    window->pollData = dailyPollData;
    window->Show();
}

void EarnMoreWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    // Before initialization the sections are not decided yet, so there is no layout to refresh.
    if (IsInitialized()) StartRoutine(RefreshLayout());
}

Task<> EarnMoreWindow::RefreshLayout() {
    // Gives the sections and rows a few frames to settle before they are measured.
    for (int frame = 0; frame < framesBeforeLayout; ++frame) co_await NextFrame();
    if (!data.scrollRect) co_return;
    if (data.scrollRect->content) data.scrollRect->content->RebuildLayout();
    // Comes after the rebuild because a normalized position depends on the content's size.
    data.scrollRect->SetNormalizedPosition(1);
}

void UIAboutScoreWindow::Describe(TypeBuilder<UIAboutScoreWindow>& type) {
    type.Base<BaseWindow<UIAboutScoreWindowData>>();
}

}  // namespace sw::TindraWeb3SDK

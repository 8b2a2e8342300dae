#include "rewards/home/overview/earn_more_window.h"

#include "engine/ui/ui_rect.h"
#include "rewards/home/overview/overview_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr int framesBeforeLayout = 5;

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
    type.Field("surveyParent", &EarnMoreWindowData::surveyParent);
}

void EarnMoreWindow::Describe(TypeBuilder<EarnMoreWindow>& type) {
    type.Base<BaseWindow<EarnMoreWindowData>>();
    type.Action("ShowDailyPollWindow", &EarnMoreWindow::ShowDailyPollWindow);
}

void EarnMoreWindow::Initialize() {
    if (data.surveyParent) {
        for (const Ref<SceneObject>& child : data.surveyParent->Children()) child->SetActive(false);
    }
    sectionObjects = {{OverviewSubsection::Quests, data.questsSection},
                      {OverviewSubsection::Surveys, data.surveysSection},
                      {OverviewSubsection::DailyPoll, data.dailyPollSection}};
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
    const auto manager = OverviewManager::Instance();
    if (!manager || !manager->CanDisplaySubsection(OverviewSubsection::DailyPoll)) return;
    // No poll can be active without the daily polls, which this build lacks.
    if (data.dailyPollButton) data.dailyPollButton->Object().SetActive(false);
    if (data.dailyPollDescription) data.dailyPollDescription->SetText("Completed");
}

void EarnMoreWindow::UpdateSurvey() {
    const auto manager = OverviewManager::Instance();
    if (!manager || !manager->CanDisplaySubsection(OverviewSubsection::Surveys)) return;
    SetActive(data.noSurveysPanel, true);
}

void EarnMoreWindow::ShowDailyPollWindow() {
    UpdateDailyPoll();
}

void EarnMoreWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    if (IsInitialized()) StartRoutine(RefreshLayout());
}

Task<> EarnMoreWindow::RefreshLayout() {
    for (int frame = 0; frame < framesBeforeLayout; ++frame) co_await NextFrame();
    if (!data.scrollRect) co_return;
    if (data.scrollRect->content) data.scrollRect->content->RebuildLayout();
    data.scrollRect->SetNormalizedPosition(1);
}

void UIAboutScoreWindow::Describe(TypeBuilder<UIAboutScoreWindow>& type) {
    type.Base<BaseWindow<UIAboutScoreWindowData>>();
}

}  // namespace sw::TindraWeb3SDK

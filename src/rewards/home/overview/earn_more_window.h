/*
 * Declares two windows of the rewards home, each built on BaseWindow and paired with a data struct
 * that BaseWindow takes as its template argument. EarnMoreWindow has one update method for the
 * sections as a whole and one each for the poll and the surveys, and keeps poll data and survey
 * buttons between calls. UIAboutScoreWindow keeps no state of its own.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/features/engagement/daily_poll_records.h"
#include "rewards/features/engagement/surveys_manager.h"
#include "rewards/home/overview/overview_sections.h"

namespace sw::TindraWeb3SDK::Engagement {
// A declaration is enough here, since the type is named just as the argument of Ref.
class SurveyButton;
}

namespace sw::TindraWeb3SDK {

struct EarnMoreWindowData {
    static void Describe(TypeBuilder<EarnMoreWindowData>& type);

    Ref<ScrollView> scrollRect;
    /// Shown when no subsection may be.
    Ref<SceneObject> nothingSection;
    Ref<SceneObject> questsSection;
    Ref<SceneObject> surveysSection;
    Ref<SceneObject> dailyPollSection;
    Ref<Text> dailyPollDescription;
    Ref<Button> dailyPollButton;
    Ref<SceneObject> noSurveysPanel;
    Ref<Engagement::SurveyButton> surveyTemplate;
    Ref<SceneObject> surveyParent;
};

/// The extra ways to earn: quests, surveys and the daily poll, as the overview manager's subsection flags allow.
class EarnMoreWindow final : public BaseWindow<EarnMoreWindowData> {
public:
    static void Describe(TypeBuilder<EarnMoreWindow>& type);

    void UpdateAllSections();
    void UpdateDailyPoll();
    void UpdateSurvey();
    // Both lists come by reference, so whatever must outlast the call has to be copied.
    void OnSurveysReceived(const Engagement::SurveysManager::SurveyList& active,
                           const Engagement::SurveysManager::SurveyList& completed);
    void ShowDailyPollWindow();

protected:
    void Initialize() override;
    void UpdateData() override;
    void OnEnabled() override;

private:
    Task<> RefreshLayout();

    // Keyed by subsection, so each one has at most one object.
    std::map<OverviewSubsection, Ref<SceneObject>> sectionObjects;
    std::shared_ptr<Engagement::DailyPollData> dailyPollData;
    std::vector<Ref<Engagement::SurveyButton>> surveyCache;
};

struct UIAboutScoreWindowData {
    static void Describe(TypeBuilder<UIAboutScoreWindowData>&) {}
};

/// Explains the consumer score; all of it is layout.
class UIAboutScoreWindow final : public BaseWindow<UIAboutScoreWindowData> {
public:
    static void Describe(TypeBuilder<UIAboutScoreWindow>& type);

protected:
    // There is no data to wait for, so the window reports itself ready at once.
    void Initialize() override { SetIsInitialized(true); }
};

}  // namespace sw::TindraWeb3SDK

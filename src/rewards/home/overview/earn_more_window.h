#pragma once

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/home/overview/overview_sections.h"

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
    Ref<SceneObject> surveyTemplate;
    Ref<SceneObject> surveyParent;
};

/// The extra ways to earn: quests, surveys and the daily poll, as the overview manager's subsection flags allow. This
/// build has neither surveys nor polls, so their subsections show their empty looks.
class EarnMoreWindow final : public BaseWindow<EarnMoreWindowData> {
public:
    static void Describe(TypeBuilder<EarnMoreWindow>& type);

    void UpdateAllSections();
    void UpdateDailyPoll();
    void UpdateSurvey();
    void ShowDailyPollWindow();

protected:
    void Initialize() override;
    void UpdateData() override;
    void OnEnabled() override;

private:
    Task<> RefreshLayout();

    std::map<OverviewSubsection, Ref<SceneObject>> sectionObjects;
};

struct UIAboutScoreWindowData {
    static void Describe(TypeBuilder<UIAboutScoreWindowData>&) {}
};

/// Explains the consumer score; all of it is layout.
class UIAboutScoreWindow final : public BaseWindow<UIAboutScoreWindowData> {
public:
    static void Describe(TypeBuilder<UIAboutScoreWindow>& type);

protected:
    void Initialize() override { SetIsInitialized(true); }
};

}  // namespace sw::TindraWeb3SDK

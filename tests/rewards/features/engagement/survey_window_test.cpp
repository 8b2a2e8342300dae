#include "rewards/features/engagement/survey_window.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/image.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/survey_questions.h"
#include "rewards/features/engagement/surveys_manager.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;

// Two surveys whose questions have the same id, as surveys written apart may.
constexpr auto surveys = R"(
<Object name="Surveys">
  <SurveysManager>
    <fakeSurveys>
      <item id="first"><questions><item id="q" question="First's question"><config><SurveyOpenResponseConfig/></config></item></questions></item>
      <item id="second"><questions><item id="q" question="Second's question"><config><SurveyOpenResponseConfig/></config></item></questions></item>
    </fakeSurveys>
  </SurveysManager>
</Object>)";

Ref<SurveyWindow> OpenSurvey(const std::string& id) {
    const auto manager = SurveysManager::Instance();
    std::shared_ptr<SurveyData> survey;
    manager->GetActiveSurveys([&](const auto& current, const auto&) {
        for (const auto& each : current) {
            if (each->id == id) survey = each;
        }
    });
    const auto window = WindowManager::Instance()->GetWindow<SurveyWindow>();
    window->InjectData(survey);
    window->Show();
    Frames(30);
    return window;
}

TEST(SurveyWindow, ShowsAndMarksOnlyTheQuestionsOfTheSurveyShown) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInGuest(R"(<Include file="rewards/engagement"/>)", surveys);
    OpenSurvey("first");
    EXPECT_TRUE(IsShown("First's question"));
    const Ref<SurveyWindow> window = OpenSurvey("second");
    EXPECT_FALSE(IsShown("First's question"));
    EXPECT_TRUE(IsShown("Second's question"));

    Tap("SubmitSurvey");
    Frames(2);
    EXPECT_EQ(ShownText("DialogTitle"), "Survey incomplete");
    ASSERT_EQ(window->Views().size(), 2u);
    EXPECT_NE(window->Views()[0]->border->color, window->Views()[0]->incorrectColor);
    EXPECT_EQ(window->Views()[1]->border->color, window->Views()[1]->incorrectColor);
    // Selecting the field clears the mark.
    Tap("OK");
    Frames(30);
    Tap("OpenAnswer");
    Frames(2);
    EXPECT_EQ(window->Views()[1]->border->color, window->Views()[1]->correctColor);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

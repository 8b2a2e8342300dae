#include "rewards/features/engagement/survey_window.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/engagement/survey_questions.h"
#include "rewards/features/engagement/surveys_manager.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;
using testing::ElementsAre;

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

// A single choice, a choice of up to two and a written answer of at least three characters.
constexpr auto preferences = R"(
<Object name="Surveys">
  <SurveysManager>
    <fakeSurveys>
      <item id="prefs" title="Your tastes">
        <questions>
          <item id="pet" question="Which pet?"><config><SurveyChoiceOptionConfig><options><item>Hamster</item><item>Parrot</item></options></SurveyChoiceOptionConfig></config></item>
          <item id="snacks" question="Which snacks?"><config><SurveyChoiceOptionConfig maxToChoose="2"><options><item>Crisps</item><item>Nuts</item><item>Fruit</item></options></SurveyChoiceOptionConfig></config></item>
          <item id="why" question="Why?"><config><SurveyOpenResponseConfig minLength="3"/></config></item>
        </questions>
      </item>
    </fakeSurveys>
  </SurveysManager>
</Object>)";

std::vector<std::int32_t> Registered(std::string_view question) {
    for (const auto& response : *SurveysManager::Instance()->ResponsesOf("prefs")) {
        if (response->questionId == question) {
            return static_cast<const UserChoiceResponseData&>(*response->response).selectedIndices;
        }
    }
    return {};
}

const std::vector<Ref<EngageChoiceOption>>& Choices(UISurveyQuestion& view) {
    return dynamic_cast<UISurveyChoiceQuestion&>(view).Options();
}

TEST(SurveyWindow, ChoicesKeepTheirLimitsAndASurveyAnsweredInFullIsCompletedOnItsButton) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInGuest(R"(<Ui template="rewards/engagement/survey_button" name="Prefs"/><Include file="rewards/engagement"/>)",
                preferences);
    auto& button = Find<SurveyButton>("Prefs");
    SurveysManager::Instance()->GetActiveSurveys(
        [&](const auto& current, const auto&) { button.Initialize(current[0]); });
    EXPECT_EQ(ShownText("SurveyTitle"), "Your tastes");
    EXPECT_EQ(ShownText("SurveyStart"), "Earn now!");
    Tap("SurveyStart");
    Frames(30);
    ASSERT_TRUE(IsShown("Which pet?"));
    const auto window = WindowManager::Instance()->GetWindow<SurveyWindow>();

    Tap("Hamster");
    Tap("Parrot");
    EXPECT_THAT(Registered("pet"), ElementsAre(1));
    EXPECT_FALSE(Choices(*window->Views()[0])[0]->ChoiceToggle()->IsOn());

    // A third option on turns off the one turned on first; one turned off leaves the others.
    Tap("Nuts");
    Tap("Crisps");
    Tap("Fruit");
    EXPECT_THAT(Registered("snacks"), ElementsAre(0, 2));
    EXPECT_FALSE(Choices(*window->Views()[1])[1]->ChoiceToggle()->IsOn());
    Tap("Crisps");
    EXPECT_THAT(Registered("snacks"), ElementsAre(2));

    const struct {
        /// Nothing is typed when empty.
        const char* typed;
        const char* title;
        const char* message;
    } submits[] = {
        {"", "Survey incomplete", "Required open question 'Why?' was not answered."},
        {"ok", "Survey incomplete", "Answer for question 'Why?' is too short"},
        {"Tasty", "Survey complete", "Thank you for completing the survey!"},
    };
    for (const auto& each : submits) {
        SCOPED_TRACE(each.message);
        if (*each.typed) FillIn("OpenAnswer", each.typed);
        Tap("SubmitSurvey");
        Frames(2);
        EXPECT_EQ(ShownText("DialogTitle"), each.title);
        EXPECT_EQ(ShownText("DialogMessage"), each.message);
        const bool failed = std::string_view(each.title) == "Survey incomplete";
        EXPECT_EQ(window->Views()[2]->border->color == window->Views()[2]->incorrectColor, failed);
        EXPECT_NE(window->Views()[1]->border->color, window->Views()[1]->incorrectColor);
        Tap("OK");
        Frames(30);
    }
    EXPECT_FALSE(IsShown("SurveyWindow"));
    EXPECT_TRUE(SurveysManager::Instance()->IsSurveyCompleted("prefs"));
    button.UpdateData();
    EXPECT_EQ(ShownText("SurveyStart"), "Completed");
    EXPECT_FALSE(button.surveyButton->interactable);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

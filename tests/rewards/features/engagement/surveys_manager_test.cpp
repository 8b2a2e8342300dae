#include "rewards/features/engagement/surveys_manager.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/render/sprite.h"
#include "rewards/features/register_types.h"
#include "support/engine_run.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// One survey of each kind of question: a single choice, a choice of at least two, an optional choice, a written
// answer of at least three characters and an optional one.
constexpr auto fixture = R"(
<Object name="Surveys">
  <SurveysManager>
    <fakeSurveys>
      <item id="first" title="First">
        <questions>
          <item id="one"><config><SurveyChoiceOptionConfig><options><item>a</item><item>b</item></options></SurveyChoiceOptionConfig></config></item>
          <item id="two" question="Two"><config><SurveyChoiceOptionConfig minToChoose="2" maxToChoose="3"><options><item>a</item><item>b</item><item>c</item></options></SurveyChoiceOptionConfig></config></item>
          <item id="free"><config><SurveyChoiceOptionConfig minToChoose="0"/></config></item>
          <item id="words" question="Words"><config><SurveyOpenResponseConfig minLength="3"/></config></item>
          <item id="note"><config><SurveyOpenResponseConfig minLength="0"/></config></item>
        </questions>
      </item>
      <item id="second" title="Second"/>
    </fakeSurveys>
  </SurveysManager>
</Object>)";

SurveysManager& Manager() {
    StartRewards();
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadScene(fixture);
    Frames();
    return *SurveysManager::Instance();
}

std::shared_ptr<SurveyUserResponse> Choice(std::string question, std::vector<std::int32_t> indices) {
    auto data = std::make_shared<UserChoiceResponseData>();
    data->selectedIndices = std::move(indices);
    return std::make_shared<SurveyUserResponse>(std::move(question), std::move(data));
}

std::shared_ptr<SurveyUserResponse> Open(std::string question, std::string text) {
    auto data = std::make_shared<UserOpenResponseData>();
    data->text = std::move(text);
    return std::make_shared<SurveyUserResponse>(std::move(question), std::move(data));
}

struct Verdict {
    bool success = false;
    std::string question;
    std::string message;
};

Verdict Verify(SurveysManager& manager, const std::string& survey = "first") {
    Verdict verdict;
    int calls = 0;
    manager.VerifyUserInput(
        survey, [&](bool success, const std::string&, const std::string& question, const std::string& message) {
            verdict = {success, question, message};
            ++calls;
        });
    EXPECT_EQ(calls, 1);
    return verdict;
}

std::vector<std::string> Ids(const SurveysManager::SurveyList& surveys) {
    std::vector<std::string> ids;
    for (const auto& survey : surveys) ids.push_back(survey->id);
    return ids;
}

TEST(SurveysManager, ListsEverySurveyUntilAllAreCompletedThenAllAgain) {
    SurveysManager& manager = Manager();
    manager.GetActiveSurveys([](const auto& current, const auto& completed) {
        EXPECT_THAT(Ids(current), ElementsAre("first", "second"));
        EXPECT_THAT(completed, IsEmpty());
    });
    int updates = 0;
    manager.SurveyUpdated.Subscribe([&] { ++updates; });
    manager.SubmitSurvey("second");
    manager.SubmitSurvey("second");
    EXPECT_EQ(updates, 1);
    manager.SubmitSurvey("first");
    EXPECT_TRUE(manager.IsSurveyCompleted("first"));
    manager.GetActiveSurveys([](const auto& current, const auto& completed) {
        EXPECT_THAT(Ids(current), ElementsAre("first", "second"));
        EXPECT_THAT(Ids(completed), ElementsAre("second", "first"));
    });
    EXPECT_TRUE(manager.IsSurveyCompleted("second"));
}

TEST(SurveysManager, ChecksTheQuestionsInOrderAndNamesTheFirstThatFails) {
    SurveysManager& manager = Manager();
    manager.GetActiveSurveys({});
    const auto expect = [&](std::string question, std::string message) {
        const Verdict verdict = Verify(manager);
        EXPECT_FALSE(verdict.success);
        EXPECT_EQ(verdict.question, question);
        EXPECT_EQ(verdict.message, message);
    };
    expect("one", "Required choice question '' was not answered");
    manager.RegisterInput("first", true, Choice("one", {1}));
    expect("two", "Required choice question 'Two' was not answered");
    manager.RegisterInput("first", true, Choice("two", {0}));
    expect("two", "Too few options chosen for question 'Two'");
    manager.RegisterInput("first", true, Choice("two", {2}));
    expect("words", "Required open question 'Words' was not answered.");
    manager.RegisterInput("first", true, Open("words", ""));
    expect("words", "Answer for question 'Words' is too short");
    // Characters count, not bytes: three letters of two bytes each.
    manager.RegisterInput("first", true, Open("words", "äöü"));
    const Verdict passed = Verify(manager);
    EXPECT_TRUE(passed.success);
    EXPECT_EQ(passed.question, "");
    EXPECT_EQ(passed.message, "Thank you for completing the survey!");
}

TEST(SurveysManager, AnAnswerOfTheOtherKindFailsItsQuestion) {
    SurveysManager& manager = Manager();
    manager.GetActiveSurveys({});
    const auto written = Open("one", "a");
    manager.RegisterInput("first", true, written);
    Verdict verdict = Verify(manager);
    EXPECT_EQ(verdict.question, "one");
    EXPECT_EQ(verdict.message, "Expected choice response for question ''");

    // The registered answer is the one handed in.
    written->response = Choice("one", {0})->response;
    manager.RegisterInput("first", true, Choice("two", {0, 1}));
    manager.RegisterInput("first", true, Choice("words", {0}));
    verdict = Verify(manager);
    EXPECT_EQ(verdict.question, "words");
    EXPECT_EQ(verdict.message, "Expected response for question 'Words'");
}

TEST(SurveysManager, MergesChoicesSwitchedOnAndOffAndIgnoresWhatItCannotPlace) {
    SurveysManager& manager = Manager();
    manager.GetActiveSurveys({});
    // Off for a question without an answer, an unknown survey, an empty question id: nothing is registered.
    manager.RegisterInput("first", false, Choice("two", {0}));
    manager.RegisterInput("nowhere", true, Choice("two", {0}));
    manager.RegisterInput("first", true, Choice("", {0}));
    ASSERT_NE(manager.ResponsesOf("first"), nullptr);
    EXPECT_THAT(*manager.ResponsesOf("first"), IsEmpty());
    EXPECT_EQ(manager.ResponsesOf("nowhere"), nullptr);

    manager.RegisterInput("first", true, Choice("two", {0}));
    manager.RegisterInput("first", true, Choice("two", {2}));
    manager.RegisterInput("first", true, Choice("two", {0}));
    manager.RegisterInput("first", false, Choice("two", {0}));
    manager.RegisterInput("first", true, Choice("two", {1}));
    const auto& registered = manager.ResponsesOf("first")->front();
    EXPECT_THAT(static_cast<UserChoiceResponseData&>(*registered->response).selectedIndices, ElementsAre(2, 1));

    // A written answer to a choice question changes nothing.
    manager.RegisterInput("first", true, Open("two", "text"));
    EXPECT_EQ(CountLogged("Unhandled response type for question 'two'."), 1);
    EXPECT_THAT(static_cast<UserChoiceResponseData&>(*registered->response).selectedIndices, ElementsAre(2, 1));
}

TEST(SurveysManager, ASurveyThatIsNotCurrentCannotBeVerified) {
    SurveysManager& manager = Manager();
    manager.GetActiveSurveys({});
    manager.SubmitSurvey("first");
    const Verdict verdict = Verify(manager);
    EXPECT_FALSE(verdict.success);
    EXPECT_EQ(verdict.question, "");
    EXPECT_EQ(verdict.message, "Sorry, something went wrong. Please try again later");
    EXPECT_EQ(CountLogged("Survey data is missing."), 1);
}

TEST(SurveysManager, AFailedPictureGivesTheDefaultOneAndACompletedSurveyDownloadsNothing) {
    SurveysManager& manager = Manager();
    manager.defaultSurveyImage = std::make_shared<Sprite>();
    manager.GetActiveSurveys({});
    std::shared_ptr<Sprite> shown;
    manager.LoadSurveyImage("pictures/no/such.png", [&](const auto& picture) { shown = picture; });
    Seconds(1);
    EXPECT_EQ(shown, manager.defaultSurveyImage);
    EXPECT_EQ(CountLogged("Failed to load survey image from pictures/no/such.png: "), 1);

    shown = nullptr;
    manager.LoadSurveyImage("pictures/icons/gift.png", [&](const auto& picture) { shown = picture; });
    Seconds(1);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, manager.defaultSurveyImage);

    manager.SubmitSurvey("second");
    shown = nullptr;
    manager.GetSurveyImage("second", [&](const auto& picture) { shown = picture; });
    EXPECT_EQ(shown, manager.defaultSurveyImage);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

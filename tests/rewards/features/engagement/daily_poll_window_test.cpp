/*
 * Drives the daily poll window by taps and compares what it shows with what the manager holds. A
 * scene of fake polls feeds the manager, the window shows the active poll, and a submission either
 * marks errors in red or completes the poll. Selections live in the manager and the toggles mirror
 * them, so the tests look at both sides. Before the window is shown for another poll its pollData
 * is cleared, so that it starts from the poll active now. The frames after showing or closing give
 * the screen time to settle before the next tap.
 */
#include "rewards/features/engagement/daily_poll_window.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/daily_poll_manager.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;
using testing::StartsWith;

// The first poll's question is a single choice, the second's a choice of two: the same views show both.
constexpr auto polls = R"(
<Object name="Polls">
  <DailyPollManager>
    <fakePolls>
      <item id="single"><questions><item id="s" question="One"><answers><item order="1" isCorrect="true" answer="s1"/><item order="2" answer="s2"/></answers></item></questions></item>
      <item id="double"><questions><item id="d" question="Two"><answers><item order="1" isCorrect="true" answer="d1"/><item order="2" isCorrect="true" answer="d2"/><item order="3" answer="d3"/></answers></item></questions></item>
    </fakePolls>
  </DailyPollManager>
</Object>)";

// The first question allows one option and the second two. A view that kept the limit of the first
// would turn off one of the two selected options when it shows the second.
TEST(DailyPollWindow, ViewsReusedForAnotherQuestionShowEachSelection) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInGuest(R"(<Include file="rewards/engagement"/>)", polls);
    const auto manager = DailyPollManager::Instance();
    const auto window = WindowManager::Instance()->GetWindow<DailyPollWindow>();
    window->Show();
    Frames(30);
    // Answers the first poll rightly and submits it, which makes the second one active.
    Tap("s1");
    Tap("SubmitPoll");
    Frames(2);
    Tap("OK");
    Frames(30);

    const auto second = manager->GetActivePoll();
    ASSERT_EQ(second->id, "double");
    // Selected in the manager while no toggle is touched, so the toggles can only be on if the
    // view takes its state from the manager.
    manager->SelectAnswer(second->questions[0]->answers[0]);
    manager->SelectAnswer(second->questions[0]->answers[1]);
    window->pollData = nullptr;
    window->Show();
    Frames(30);
    const auto& options = window->Views()[0]->Options();
    EXPECT_TRUE(options[0]->ChoiceToggle()->IsOn());
    EXPECT_TRUE(options[1]->ChoiceToggle()->IsOn());
    EXPECT_FALSE(options[2]->ChoiceToggle()->IsOn());
}

// A quiz of a single choice and a choice of two, then a poll whose answers are all wrong.
constexpr auto quiz = R"(
<Object name="Polls">
  <DailyPollManager>
    <fakePolls>
      <item id="quiz" state="InProgress" expiryDate="2099-01-01T00:00:00Z">
        <questions>
          <item id="star" order="1" question="Which is a star?">
            <answers><item order="1" isCorrect="true" answer="Sun"/><item order="2" answer="Moon"/></answers>
          </item>
          <item id="colours" order="2" question="Which are colours?">
            <answers><item order="1" isCorrect="true" answer="Red"/><item order="2" isCorrect="true" answer="Blue"/>
                     <item order="3" answer="Tuesday"/><item order="4" answer="Gold coin"/></answers>
          </item>
        </questions>
      </item>
      <item id="trick" state="New">
        <questions>
          <item id="fish" question="Which can fly?">
            <answers><item order="1" answer="Cat"/><item order="2" answer="Dog"/><item order="3" answer="Cod"/></answers>
          </item>
        </questions>
      </item>
    </fakePolls>
  </DailyPollManager>
</Object>)";

struct Quiz {
    Ref<DailyPollWindow> window;
    Ref<DailyPollManager> manager;

    // Clears pollData first, so that a poll shown earlier does not stay in the window after the
    // manager has moved on.
    void Show() {
        window->pollData = nullptr;
        window->Show();
        Frames(30);
    }
    // Finds an option by its text across the views. Options that are switched off or carry no data
    // are passed over, since reused views can hold more options than the question has. A text that
    // is not found throws, which ends the test rather than reading a wrong option.
    const Ref<EngageChoiceOption>& Option(std::string_view text) const {
        for (const auto& view : window->Views()) {
            for (const auto& option : view->Options()) {
                if (option->Object().IsActiveSelf() && option->PollOptionData() &&
                    option->PollOptionData()->answer == text)
                    return option;
            }
        }
        throw std::logic_error("no such option");
    }
    bool IsOn(std::string_view text) const { return Option(text)->ChoiceToggle()->IsOn(); }
    /// On screen and in the manager alike.
    bool IsChosen(std::string_view text) const {
        const bool selected = manager->IsAnswerSelected(Option(text)->PollOptionData());
        // A mismatch between toggle and manager is reported here, and the manager's side is
        // returned. A test that expects false thus also checks that the toggle is off.
        EXPECT_EQ(IsOn(text), selected) << text;
        return selected;
    }
    bool IsRed(std::string_view text) const { return Option(text)->border->color == Color(1, 0, 0, 1); }
    // The index is the place of the question's view, counted from zero: star with order 1 is 0,
    // colours with order 2 is 1.
    bool QuestionIsRed(int question) const { return window->Views()[question]->border->color == Color(1, 0, 0, 1); }
    void Submit() {
        Tap("SubmitPoll");
        Frames(2);
    }
};

// The scene is in place before the window and the manager are fetched, as both come from it.
Quiz StartQuiz() {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInGuest(R"(<Include file="rewards/engagement"/>)", quiz);
    Quiz started{WindowManager::Instance()->GetWindow<DailyPollWindow>(), DailyPollManager::Instance()};
    started.Show();
    return started;
}

// Goes through three submissions: nothing chosen, one wrong and one right answer, then all right.
// The window stays open after the first two, and its marks must follow the choices made in
// between.
TEST(DailyPollWindow, MarksWhatIsMissingOrWrongUntilEveryAnswerIsRight) {
    Quiz quiz = StartQuiz();
    EXPECT_THAT(ShownText("PollCountdown"), StartsWith("Expires in "));
    // Nothing is chosen yet, so both questions are marked as missing.
    quiz.Submit();
    EXPECT_EQ(ShownText("DialogTitle"), "Daily Poll");
    EXPECT_EQ(ShownText("DialogMessage"), "There are errors in the Daily Poll");
    EXPECT_TRUE(quiz.QuestionIsRed(0));
    EXPECT_TRUE(quiz.QuestionIsRed(1));
    EXPECT_FALSE(quiz.IsRed("Moon")) << "the options of an unanswered question are left as they are";
    Tap("OK");
    Frames(30);

    // Answering a single choice clears its mark; the other question keeps its own.
    Tap("Moon");
    EXPECT_FALSE(quiz.QuestionIsRed(0));
    EXPECT_TRUE(quiz.QuestionIsRed(1));
    Tap("Red");
    // Star now has the wrong Moon and colours has Red alone. The first is wrong and the second
    // passes, so only Moon turns red.
    quiz.Submit();
    EXPECT_EQ(ShownText("DialogTitle"), "Daily Poll");
    EXPECT_TRUE(quiz.IsRed("Moon"));
    EXPECT_FALSE(quiz.IsRed("Red"));
    EXPECT_FALSE(quiz.QuestionIsRed(1)) << "one right answer of two is answered";
    Tap("OK");
    Frames(30);

    // Another option of a single choice replaces the first, in the manager too.
    Tap("Sun");
    EXPECT_TRUE(quiz.IsChosen("Sun"));
    EXPECT_FALSE(quiz.IsChosen("Moon"));
    // Choosing another option also takes the red mark off the one it replaces.
    EXPECT_FALSE(quiz.IsRed("Moon"));

    // Of two right answers, a third option on turns off the last one that is on in list order.
    Tap("Gold coin");
    Tap("Blue");
    // Red was on already, and Gold coin makes two. With Blue there are three on, in list order
    // Red, Blue, Gold coin, so Gold coin goes off even though Red was chosen earliest.
    EXPECT_TRUE(quiz.IsChosen("Red"));
    EXPECT_TRUE(quiz.IsChosen("Blue"));
    EXPECT_FALSE(quiz.IsChosen("Gold coin"));

    quiz.Submit();
    EXPECT_EQ(ShownText("DialogTitle"), "Daily Poll Submitted");
    EXPECT_EQ(ShownText("DialogMessage"), "Congratulations on successfully completing the Daily Poll!");
    // The window still holds the poll just completed while the manager already gives the next one.
    EXPECT_EQ(quiz.window->pollData->state, DailyPollState::Completed);
    EXPECT_EQ(quiz.manager->GetActivePoll()->id, "trick");
    Tap("OK");
    Frames(30);
    EXPECT_FALSE(IsShown("DailyPollWindow"));
}

// With no right answer there is no number of choices to limit, so options do not push each other
// out. Nothing can be right either: each chosen option is marked as wrong.
TEST(DailyPollWindow, AQuestionWithoutARightAnswerTakesEveryOptionAndFailsWithEach) {
    Quiz quiz = StartQuiz();
    // Passes over the quiz straight through the manager, which asks for no answers, so that the
    // trick poll becomes active.
    quiz.manager->SubmitPoll();
    quiz.Show();
    ASSERT_EQ(quiz.window->pollData->id, "trick");
    for (const char* answer : {"Cat", "Dog", "Cod"}) Tap(answer);
    for (const char* answer : {"Cat", "Dog", "Cod"}) EXPECT_TRUE(quiz.IsChosen(answer)) << answer;
    quiz.Submit();
    EXPECT_EQ(ShownText("DialogTitle"), "Daily Poll");
    for (const char* answer : {"Cat", "Dog", "Cod"}) EXPECT_TRUE(quiz.IsRed(answer)) << answer;
    // The question has been answered, though wrongly, so the options carry the marks and the
    // question does not.
    EXPECT_FALSE(quiz.QuestionIsRed(0));
    Tap("OK");
    Frames(30);

    // Every option off again: the question is unanswered, and its options keep their marks.
    for (const char* answer : {"Cat", "Dog", "Cod"}) Tap(answer);
    // This submission finds no choice at all, so the mark goes to the question. The red on the
    // options dates from the submission before, as the options of an unanswered question are not
    // touched.
    quiz.Submit();
    EXPECT_TRUE(quiz.QuestionIsRed(0));
    for (const char* answer : {"Cat", "Dog", "Cod"}) EXPECT_TRUE(quiz.IsRed(answer)) << answer;
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

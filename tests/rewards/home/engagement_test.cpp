// Surveys and daily polls as a player reaches them: from the earn-more window, with real taps.
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/input/ui_router.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/engagement/daily_poll_manager.h"
#include "rewards/features/engagement/daily_poll_window.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/engagement/survey_questions.h"
#include "rewards/features/register_types.h"
#include "rewards/home/overview/overview_manager.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;

// Compared exactly, so a border in any other shade doesn't count as marked.
constexpr Color red{1, 0, 0, 1};

// The feature types are registered before the sign-in loads the engagement layouts, which use
// them. The wait at the end gives the window time to open before the first tap.
void OpenEarnMore() {
    StartHome();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInHomeGuest(R"(<Include file="rewards/home/earn_more"/><Include file="rewards/engagement"/>)",
                    R"(<Include file="rewards/engagement/surveys"/><Include file="rewards/engagement/polls"/>)");
    WindowManager::Instance()->ShowWindow("earnMore", true);
    Seconds(1);
}

/// Scrolls the window in front until `target` is in view.
void Reach(std::string_view target) {
    // Turns the wheel up to 20 times one way, then up to 40 times the other, which takes back the
    // first 20 and goes as far again beyond the start. A target that is not found raises no error
    // here; it shows in the tap or check that follows.
    for (int turns = 0; turns < 20 && !IsShown(target); ++turns) TurnWheel("Body", -2);
    for (int turns = 0; turns < 40 && !IsShown(target); ++turns) TurnWheel("Body", 2);
    // Lets the scrolling settle, so that a position read afterwards still holds when it is tapped.
    Frames(30);
}

void TapInView(std::string_view target) {
    Reach(target);
    Tap(target);
    Frames(2);
}

/// The option that shows `text` in the window in front.
EngageChoiceOption& Option(std::string_view window, std::string_view text) {
    // The whole label has to match, and options without a label are passed over. When nothing
    // matches, the exception names the text instead of leaving the caller with a null option.
    for (const auto& option : Find(window).GetComponentsInChildren<EngageChoiceOption>()) {
        if (option->label && option->label->GetText() == text) return *option;
    }
    throw std::logic_error("no option " + std::string(text));
}

bool IsOn(std::string_view window, std::string_view text) {
    return Option(window, text).ChoiceToggle()->IsOn();
}

// An option or question without a border counts as not marked.
bool IsRed(const Ref<Image>& border) {
    return border && border->color == red;
}

/// The survey questions shown whose frames are red, and those hidden that are.
std::pair<int, int> RedQuestions() {
    std::pair<int, int> red;
    // Hidden questions are included on purpose: a mark left on one of them would show again if
    // that view came back. A result of (1, 0) means one visible question marked and no hidden one.
    for (const auto& view : Find("SurveyWindow").GetComponentsInChildren<UISurveyQuestion>(Inactive::Include)) {
        if (!IsRed(view->border)) continue;
        (view->Object().IsActiveInHierarchy() ? red.first : red.second)++;
    }
    return red;
}

/// The button of the survey row titled `title`.
void TapSurvey(std::string_view title) {
    Reach(title);
    const Rect row = ItemOnScreen(title).rect;
    // The start buttons share one name, so the right one is found by height: its middle has to lie
    // within 40 units of the title's row. For a title from 100 to 130, that accepts middles from
    // 60 to 170.
    for (const ScreenItem& item : UiRouter::ListItems()) {
        const float middle = item.rect.Center().y;
        if (item.name == "SurveyStart" && middle >= row.min.y - 40 && middle <= row.max.y + 40) {
            TapAt(item.rect.Center());
            Frames(2);
            return;
        }
    }
    throw std::logic_error("no button beside " + std::string(title));
}

// Checks the texts first and then that the dialog has gone, since an open one could catch the taps
// meant for the window below.
void CloseDialog(std::string_view title, std::string_view message) {
    EXPECT_TRUE(IsShown("DialogWindow"));
    EXPECT_EQ(ShownText("DialogTitle"), title);
    EXPECT_EQ(ShownText("DialogMessage"), message);
    Tap("OK");
    Frames(30);
    EXPECT_FALSE(IsShown("DialogWindow"));
}

/// Selects the right answers of `poll`, the active one, and submits it from the earn-more window.
void SubmitRightAnswers(const DailyPollData& poll) {
    // Answers go straight to the manager before the window opens, so the window has to take over
    // choices that were not made in it. Only the submitting is done by taps.
    for (const auto& question : poll.questions) {
        for (const auto& answer : question->answers) {
            if (answer->isCorrect) DailyPollManager::Instance()->SelectAnswer(answer);
        }
    }
    TapInView("OpenPoll");
    TapInView("SubmitPoll");
    CloseDialog("Daily Poll Submitted", "Congratulations on successfully completing the Daily Poll!");
}

TEST(Surveys, AnEmptySurveyIsRefusedAFilledOneCompletedAndTheNextShowsOnlyItsOwnQuestions) {
    OpenEarnMore();
    EXPECT_TRUE(IsShown("How you play"));
    EXPECT_TRUE(IsShown("Rewards you like"));
    Screenshot(ShotPath("earn_more_surveys"));

    TapSurvey("How you play");
    EXPECT_TRUE(IsShown("SurveyWindow"));
    // Nothing is chosen yet, so the message names the required choice question, and that question
    // alone gets a red frame.
    TapInView("SubmitSurvey");
    CloseDialog("Survey incomplete", "Required choice question 'How often do you play?' was not answered");
    EXPECT_EQ(RedQuestions(), std::make_pair(1, 0));

    TapInView("Every day");
    // Answering is enough to clear the mark, without submitting again.
    EXPECT_EQ(RedQuestions(), std::make_pair(0, 0));
    TapInView("A few times a week");
    // This question takes one answer, so the second choice replaces the first.
    EXPECT_FALSE(IsOn("SurveyWindow", "Every day"));
    // Up to two: the third turns off the first turned on.
    TapInView("The spin wheel");
    TapInView("Missions");
    TapInView("Jars");
    EXPECT_FALSE(IsOn("SurveyWindow", "The spin wheel"));
    EXPECT_TRUE(IsOn("SurveyWindow", "Missions"));
    EXPECT_TRUE(IsOn("SurveyWindow", "Jars"));
    Screenshot(ShotPath("survey_answered"));

    TapInView("SubmitSurvey");
    CloseDialog("Survey complete", "Thank you for completing the survey!");
    EXPECT_FALSE(IsShown("SurveyWindow"));
    EXPECT_TRUE(IsShown("EarnMoreWindow"));
    EXPECT_TRUE(IsShown("Completed"));
    // The label takes the place of the start button but can't be tapped, so a finished survey
    // can't be opened again.
    EXPECT_FALSE(CanTap("Completed"));
    // Measured on the pixels of the screenshot, within the label's own rectangle, so it covers the
    // colours as drawn.
    EXPECT_GE(LabelContrast(Screenshot(ShotPath("earn_more_completed")), ItemOnScreen("Completed").rect), 4.5);

    TapSurvey("Rewards you like");
    // A question of the first survey must not show up in the second.
    EXPECT_FALSE(IsShown("How often do you play?"));
    TapInView("SubmitSurvey");
    // Two required questions are open, but one is reported at a time: the choice question first,
    // and the open one only after "Sats" is chosen.
    CloseDialog("Survey incomplete", "Required choice question 'Which reward do you prefer?' was not answered");
    EXPECT_EQ(RedQuestions(), std::make_pair(1, 0));
    TapInView("Sats");
    TapInView("SubmitSurvey");
    CloseDialog("Survey incomplete", "Required open question 'What would make you play more?' was not answered.");
    Reach("OpenAnswer");
    // Two characters are no longer an empty answer but still too short, which gives a message of
    // its own.
    FillIn("OpenAnswer", "Mo");
    PressKey(Key::Enter);
    TapInView("SubmitSurvey");
    CloseDialog("Survey incomplete", "Answer for question 'What would make you play more?' is too short");
    Reach("OpenAnswer");
    FillIn("OpenAnswer", "More wheels");
    PressKey(Key::Enter);
    Screenshot(ShotPath("survey_second"));
    TapInView("SubmitSurvey");
    CloseDialog("Survey complete", "Thank you for completing the survey!");
    // Both surveys are complete, so no row offers a start any more.
    EXPECT_FALSE(IsShown("Earn now!"));
}

TEST(DailyPolls, AWrongAnswerIsMarkedAndTheRightOneSubmitsAndReturns) {
    OpenEarnMore();
    EXPECT_TRUE(IsShown("Bitcoin basics: two quick questions."));
    TapInView("OpenPoll");
    EXPECT_TRUE(IsShown("DailyPollWindow"));
    EXPECT_EQ(ShownText("PollCountdown"), "Expires in 380 days");

    // A wrong answer to the question that takes one; the other question is left open so that both
    // kinds of error appear at once.
    TapInView("A bit");
    TapInView("SubmitPoll");
    CloseDialog("Daily Poll", "There are errors in the Daily Poll");
    // The second question is unanswered: its frame is red and its options are left alone.
    const auto views = Find("DailyPollWindow").GetComponentsInChildren<DailyPollQuestion>();
    ASSERT_EQ(views.size(), 2u);
    // The views may come in either order, so the questions are told apart by how many answers they
    // take.
    const Ref<DailyPollQuestion> single = views[0]->MaxSelectable() == 1 ? views[0] : views[1];
    const Ref<DailyPollQuestion> several = single == views[0] ? views[1] : views[0];
    // A wrong answer marks the chosen option, while an unanswered question marks its frame.
    EXPECT_FALSE(IsRed(single->border));
    EXPECT_TRUE(IsRed(Option("DailyPollWindow", "A bit").border));
    EXPECT_TRUE(IsRed(several->border));

    // Any change answers the question of several answers again.
    TapInView("One company runs it");
    EXPECT_FALSE(IsRed(several->border));
    TapInView("There will never be more than 21 million");
    TapInView("SubmitPoll");
    // One right and one wrong answer fill both places, so the poll is still refused, and now the
    // wrong option is marked.
    CloseDialog("Daily Poll", "There are errors in the Daily Poll");
    EXPECT_TRUE(IsRed(Option("DailyPollWindow", "One company runs it").border));
    Screenshot(ShotPath("daily_poll_errors"));

    // Choosing the right answer turns the wrong one off and clears its mark as well.
    TapInView("A satoshi");
    EXPECT_FALSE(IsOn("DailyPollWindow", "A bit"));
    EXPECT_FALSE(IsRed(Option("DailyPollWindow", "A bit").border));
    // A second tap turns the option off, which makes room for the other right answer within the
    // limit of two.
    TapInView("One company runs it");
    TapInView("One sat is a hundred-millionth of a bitcoin");
    TapInView("SubmitPoll");
    EXPECT_EQ(ShownText("DialogTitle"), "Daily Poll Submitted");
    CloseDialog("Daily Poll Submitted", "Congratulations on successfully completing the Daily Poll!");
    EXPECT_FALSE(IsShown("DailyPollWindow"));
    // The earn-more window has moved on to the next poll by itself.
    EXPECT_TRUE(IsShown("The Lightning Network: how sats move fast."));
}

TEST(DailyPolls, AQuestionOfTwoRightAnswersKeepsTwoOnTurningOffTheLastInTheList) {
    OpenEarnMore();
    TapInView("OpenPoll");
    const auto views = Find("DailyPollWindow").GetComponentsInChildren<DailyPollQuestion>();
    const Ref<DailyPollQuestion> several = views[0]->MaxSelectable() == 2 ? views[0] : views[1];
    // The steps below need a limit of two, so the test stops here if neither view has it.
    ASSERT_EQ(several->MaxSelectable(), 2);
    const auto& options = several->Options();
    // Option 3 is turned on first and option 1 goes over the limit. Option 3 goes off because of
    // its place in the list; in the survey above it is the one turned on first that goes off.
    for (const std::size_t i : {std::size_t{3}, std::size_t{0}, std::size_t{1}}) {
        TapInView(options[i]->label->GetText());
    }
    // Of the three on at once, the last in list order goes off, though it was turned on first.
    EXPECT_TRUE(options[0]->ChoiceToggle()->IsOn());
    EXPECT_TRUE(options[1]->ChoiceToggle()->IsOn());
    EXPECT_FALSE(options[3]->ChoiceToggle()->IsOn());
    // The manager's record has to follow the toggles, since an option that only looked off would
    // still be selected there.
    EXPECT_FALSE(DailyPollManager::Instance()->IsAnswerSelected(options[3]->PollOptionData()));
    EXPECT_TRUE(DailyPollManager::Instance()->IsAnswerSelected(options[1]->PollOptionData()));
}

TEST(DailyPolls, TheWindowOfACompletedPollGradesNothing) {
    OpenEarnMore();
    const auto manager = DailyPollManager::Instance();
    // Kept from before the submission, because the manager moves on to another poll afterwards.
    const auto first = manager->GetActivePoll();
    SubmitRightAnswers(*first);
    const auto window = WindowManager::Instance()->GetWindow<DailyPollWindow>();
    // Puts the finished poll into the window by hand, before it is shown; opening it from the
    // earn-more window would show the active poll instead.
    window->pollData = first;
    window->ShowInstant();
    Frames(5);
    TapInView("SubmitPoll");
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_FALSE(IsShown("ProcessingWindow"));
    // The next poll is active and still new, so submitting the finished one has not touched it.
    EXPECT_NE(manager->GetActivePoll(), first);
    EXPECT_EQ(manager->GetActivePoll()->state, DailyPollState::New);
}

TEST(EarnMoreWindow, WithEverySubsectionOnTheLastPollFinishedReadsCompleted) {
    OpenEarnMore();
    for (const std::string_view section : {"Quests", "Surveys", "DailyPoll"}) EXPECT_TRUE(IsShown(section)) << section;
    EXPECT_FALSE(IsShown("Nothing"));

    const auto manager = DailyPollManager::Instance();
    int finished = 0;
    // Fetches the active poll again after each submission and ends when there is none. The limit
    // of 10 keeps a poll that stays active from looping for ever.
    for (auto poll = manager->GetActivePoll(); poll && finished < 10; poll = manager->GetActivePoll(), ++finished) {
        EXPECT_EQ(ShownText("PollDescription"), poll->description);
        SubmitRightAnswers(*poll);
    }
    // Without this, a manager that had no active poll from the start would pass the loop without a
    // check.
    EXPECT_GE(finished, 2);
    EXPECT_TRUE(IsShown("EarnMoreWindow"));
    // The description field itself turns into the completed text, and the button that opens a poll
    // goes away.
    EXPECT_EQ(ShownText("PollDescription"), "Completed");
    EXPECT_FALSE(IsShown("OpenPoll"));
    Screenshot(ShotPath("earn_more_polls_completed"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;

TEST(EarnMoreWindow, WithNoSubsectionAllowedShowsOnlyTheNothingPanel) {
    StartHome();
    RegisterFeatureTypes(TypeRegistry::Global());
    // Two switched off, and the third not in the flags at all.
    OverviewManager::InstanceCreated.Subscribe([] {
        // Changed as soon as the manager exists. The subscription is made before the sign-in, so
        // the entries are already altered when the window opens.
        auto& entries = OverviewManager::Instance()->allowedSubsections.subsectionEntries;
        // Removing one entry and disabling the rest covers both ways in which a section can be not
        // allowed; each has to hide it.
        std::erase_if(entries, [](const auto& entry) { return entry.subsection == OverviewSubsection::DailyPoll; });
        for (auto& entry : entries) entry.enabled = false;
    });
    SignInHomeGuest(R"(<Include file="rewards/home/earn_more"/><Include file="rewards/engagement"/>)",
                    R"(<Include file="rewards/engagement/surveys"/><Include file="rewards/engagement/polls"/>)");
    WindowManager::Instance()->ShowWindow("earnMore", true);
    Seconds(1);
    EXPECT_TRUE(IsShown("Nothing"));
    for (const std::string_view section : {"Quests", "Surveys", "DailyPoll"}) EXPECT_FALSE(IsShown(section)) << section;
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

/*
 * Checks the poll manager without its window: which poll is active, how answers are graded, what
 * submitting does and how ties are shuffled. Manager loads the scene of four fake polls, and the
 * tests then select, grade and submit through the manager's own methods. Selections are held by
 * the manager and go by answer record, so the tests fetch the records from the active poll first.
 * Submitting moves on to the next poll, so records fetched before it belong to the poll that is
 * done.
 */
#include "rewards/features/engagement/daily_poll_manager.h"

#include <set>

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "rewards/features/register_types.h"
#include "support/engine_run.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// A is new, B in progress, C new, D expired. B has a question of one right answer and one of two.
constexpr auto fixture = R"(
<Object name="Polls">
  <DailyPollManager>
    <fakePolls>
      <item id="A" state="New" expiryDate="2027-01-31T00:00:00Z"><questions><item id="a1"><answers><item isCorrect="true" answer="yes"/></answers></item></questions></item>
      <item id="B" state="InProgress" expiryDate="not a date">
        <questions>
          <item id="single" order="2"><answers><item isCorrect="true" answer="right"/><item answer="wrong"/></answers></item>
          <item id="double" order="1"><answers><item isCorrect="true" answer="r1"/><item isCorrect="true" answer="r2"/><item answer="w"/></answers></item>
        </questions>
      </item>
      <item id="C" state="New"/>
      <item id="D" state="Expired"/>
    </fakePolls>
  </DailyPollManager>
</Object>)";

// The types are registered before the scene is loaded, because the fixture names the manager's
// component by its type.
DailyPollManager& Manager() {
    StartRewards();
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadScene(fixture);
    Frames();
    return *DailyPollManager::Instance();
}

// Gives the manager's own record, not a copy, since a selection is known by its record. Only the
// active poll is searched, so there must be one; an unknown question or text throws and ends the
// test.
DailyPollManager::Answer AnswerOf(DailyPollManager& manager, std::string_view question, std::string_view text) {
    for (const auto& each : manager.GetActivePoll()->questions) {
        if (each->id != question) continue;
        for (const auto& answer : each->answers) {
            if (answer->answer == text) return answer;
        }
    }
    throw std::logic_error("no such answer");
}

struct Grade {
    // Tells a grading that failed from one that never called back, as success is false in both
    // cases.
    int calls = 0;
    bool success = false;
    std::vector<std::string> incorrect;
    std::vector<std::string> unanswered;
};

// The callback writes to a local by reference, which works because CheckAnswers calls back before
// it returns. With no active poll the callback does not run and calls stays 0.
Grade Check(DailyPollManager& manager) {
    Grade grade;
    manager.CheckAnswers([&](bool success, const auto& incorrect, const auto& unanswered) {
        ++grade.calls;
        grade.success = success;
        for (const auto& answer : incorrect) grade.incorrect.push_back(answer->answer);
        for (const auto& question : unanswered) grade.unanswered.push_back(question->id);
    });
    return grade;
}

// B comes before A although A is listed first, since it is in progress; A and C follow in list
// order. D has expired and never becomes active.
TEST(DailyPollManager, TheActivePollIsTheOneInProgressThenEachNewOneInTurn) {
    DailyPollManager& manager = Manager();
    std::vector<std::string> order;
    int submitted = 0;
    manager.PollSubmitted.Subscribe([&] { ++submitted; });
    // Ends only because each submission completes the active poll. The poll is held across
    // SubmitPoll so that its new state can be read. No answer is selected here: submitting does
    // not grade.
    while (const auto poll = manager.GetActivePoll()) {
        order.push_back(poll->id);
        manager.SubmitPoll();
        EXPECT_EQ(poll->state, DailyPollState::Completed);
    }
    EXPECT_THAT(order, ElementsAre("B", "A", "C"));
    EXPECT_EQ(submitted, 3);
    // Without an active poll neither grading nor submitting does anything.
    manager.SubmitPoll();
    EXPECT_EQ(submitted, 3);
    EXPECT_EQ(Check(manager).calls, 0);
    EXPECT_EQ(manager.GetActivePollExpiryDate(), DateTime::MinValue());
}

TEST(DailyPollManager, GradesWrongAnswersAndUnansweredQuestions) {
    DailyPollManager& manager = Manager();
    ASSERT_EQ(manager.GetActivePoll()->id, "B");
    // The questions are in their order.
    EXPECT_EQ(manager.GetActivePoll()->questions[0]->id, "double");

    Grade nothing = Check(manager);
    EXPECT_EQ(nothing.calls, 1);
    EXPECT_FALSE(nothing.success);
    // The unanswered questions come by their order values, 1 for double and 2 for single, not as
    // the fixture lists them.
    EXPECT_THAT(nothing.unanswered, ElementsAre("double", "single"));

    manager.SelectAnswer(AnswerOf(manager, "single", "wrong"));
    manager.SelectAnswer(AnswerOf(manager, "double", "r1"));
    manager.SelectAnswer(AnswerOf(manager, "double", "w"));
    // Taken back before grading, so this wrong answer must not appear among the incorrect ones.
    // What remains is "wrong" for single and "r1" for double.
    manager.DeselectAnswer(AnswerOf(manager, "double", "w"));
    Grade wrong = Check(manager);
    EXPECT_FALSE(wrong.success);
    EXPECT_THAT(wrong.incorrect, ElementsAre("wrong"));
    EXPECT_THAT(wrong.unanswered, IsEmpty());

    // One of two right answers is enough.
    manager.DeselectAnswer(AnswerOf(manager, "single", "wrong"));
    manager.SelectAnswer(AnswerOf(manager, "single", "right"));
    EXPECT_TRUE(Check(manager).success);
}

// The twin equals the right answer in each field but is another record. The manager holds it as
// selected, yet it neither selects the original nor answers the question.
TEST(DailyPollManager, AnswersAreKnownByTheirRecordsNotTheirTexts) {
    DailyPollManager& manager = Manager();
    const auto twin = std::make_shared<DailyPollAnswerData>(*AnswerOf(manager, "single", "right"));
    manager.SelectAnswer(twin);
    EXPECT_TRUE(manager.IsAnswerSelected(twin));
    EXPECT_FALSE(manager.IsAnswerSelected(AnswerOf(manager, "single", "right")));
    EXPECT_THAT(Check(manager).unanswered, ElementsAre("double", "single"));
}

TEST(DailyPollManager, ReadsTheExpiryOrGivesTheMinimumForAnUnreadableOne) {
    DailyPollManager& manager = Manager();
    // B is active first and its expiry cannot be read. Submitting it makes A active, whose expiry
    // is a real date in UTC.
    EXPECT_EQ(manager.GetActivePollExpiryDate(), DateTime::MinValue());
    manager.SubmitPoll();
    EXPECT_EQ(manager.GetActivePollExpiryDate(), DateTime(2027, 1, 31, 0, 0, 0, DateKind::Utc));
}

TEST(DailyPollManager, OrdersByKeyWithEqualKeysInARandomOrder) {
    struct Item {
        int key;
        int id;
    };
    const auto key = [](const Item& item) { return item.key; };
    std::set<std::vector<int>> seen;
    for (int run = 0; run < 200; ++run) {
        std::vector<int> ids;
        for (const Item& item : DailyPollManager::OrderWithRandomTies<Item>({{2, 0}, {1, 1}, {1, 2}}, key)) {
            ids.push_back(item.id);
        }
        // Key 2 puts id 0 last in each run. Only ids 1 and 2 share a key, so just two orders
        // exist: 1, 2, 0 and 2, 1, 0.
        EXPECT_EQ(ids.back(), 0);
        seen.insert(ids);
    }
    // Both orders must turn up. With even odds, 200 runs miss one of them with a chance of about 2
    // to the power of -199, so the test does not fail by bad luck.
    EXPECT_EQ(seen.size(), 2u);

    std::set<std::vector<int>> shuffles;
    for (int run = 0; run < 400; ++run) {
        std::vector<int> ids;
        for (const Item& item : DailyPollManager::OrderWithRandomTies<Item>({{5, 0}, {5, 1}, {5, 2}}, key)) {
            ids.push_back(item.id);
        }
        shuffles.insert(ids);
    }
    // Three equal keys allow 3 * 2 * 1 = 6 orders. If they are equally likely, the chance that 400
    // runs miss one is about 6 * (5/6)^400, far below any that matters.
    EXPECT_EQ(shuffles.size(), 6u);
    EXPECT_THAT(DailyPollManager::OrderWithRandomTies<Item>({}, key), IsEmpty());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

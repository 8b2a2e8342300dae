#include "rewards/features/engagement/daily_poll_window.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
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

TEST(DailyPollWindow, ViewsReusedForAnotherQuestionShowEachSelection) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    SignInGuest(R"(<Include file="rewards/engagement"/>)", polls);
    const auto manager = DailyPollManager::Instance();
    const auto window = WindowManager::Instance()->GetWindow<DailyPollWindow>();
    window->Show();
    Frames(30);
    Tap("s1");
    Tap("SubmitPoll");
    Frames(2);
    Tap("OK");
    Frames(30);

    const auto second = manager->GetActivePoll();
    ASSERT_EQ(second->id, "double");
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

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

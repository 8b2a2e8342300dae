#include "rewards/features/engagement/time_left_display.h"

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/type_registry.h"
#include "engine/ui/text.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK::Engagement {
namespace {

using namespace test;

TimeLeftDisplay& Display() {
    StartRewards();
    RegisterFeatureTypes(TypeRegistry::Global());
    LoadCanvas(R"(<Ui name="Countdown" active="false"><Text text="-"/><TimeLeftDisplay timeText="@"/></Ui>)");
    return Find<TimeLeftDisplay>("Countdown");
}

std::string Shown() {
    return Find<Text>("Countdown").GetText();
}

/// The countdown's first text comes within the activation, before any time passes.
void Activate(bool active) {
    Find("Countdown").SetActive(active);
}

struct Case {
    double secondsLeft;
    std::string shown;
    double secondsLater;
    std::string shownLater;
};

TEST(TimeLeftDisplay, CountsDownInDaysHoursOrMinutes) {
    const Case cases[] = {
        // More than two days: worked out once per activation, so it does not become "2 days".
        {3 * 86400 + 5, "Expires in 3 days", 10, "Expires in 3 days"},
        {2 * 86400, "Expires in 48 hours 0 min", 60, "Expires in 47 hours 59 min"},
        {3600, "Expires in 0 min 0 sec", 1, "Expires in 59 min 59 sec"},
        {90, "Expires in 1 min 30 sec", 91, "Expires in 0m 0s"},
        {-10, "Expires in 0m 0s", 10, "Expires in 0m 0s"},
    };
    TimeLeftDisplay& display = Display();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        Activate(false);
        display.StartCountdown(DateTime::UtcNow().AddSeconds(each.secondsLeft));
        Activate(true);
        EXPECT_EQ(Shown(), each.shown);
        Seconds(each.secondsLater);
        EXPECT_EQ(Shown(), each.shownLater);
    }
}

TEST(TimeLeftDisplay, WithoutATargetItIsEmptyAndCountsNothing) {
    TimeLeftDisplay& display = Display();
    display.StartCountdown(DateTime::MinValue());
    EXPECT_EQ(Shown(), "");
    Activate(true);
    Seconds(2);
    EXPECT_EQ(Shown(), "");
}

TEST(TimeLeftDisplay, StopsWhileInactiveAndStartsAgainFromItsTarget) {
    TimeLeftDisplay& display = Display();
    display.StartCountdown(DateTime::UtcNow().AddSeconds(120));
    Activate(true);
    EXPECT_EQ(Shown(), "Expires in 2 min 0 sec");
    Activate(false);
    Seconds(30);
    EXPECT_EQ(Shown(), "Expires in 2 min 0 sec");
    Activate(true);
    EXPECT_EQ(Shown(), "Expires in 1 min 30 sec");
    // A new target is taken up at the next step.
    display.StartCountdown(DateTime::UtcNow().AddSeconds(600));
    Seconds(1);
    EXPECT_EQ(Shown(), "Expires in 9 min 59 sec");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Engagement

/*
 * Follows timed boosts from being added to running out, across ads, pauses, restarts and damaged
 * saves. A boost's end is saved as a wall clock time, so the tests steer that clock: RunTo holds
 * it in place while frames run, and exact times can then be compared. LoadBoosts builds the
 * manager together with a display item for x2income, whose panel and text show what a player would
 * see. Launch separates the runs of the app, with the saved preferences carried from one to the
 * next.
 */
#include "base/clock.h"
#include "base/json_record.h"
#include "engine/engine.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/gateway/ui_timed_booster_item.h"
#include "support/ads/ads_run.h"
#include "support/allocations.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Boosts = TimedUpgradeManager;

const WallTime noon = std::chrono::sys_days(2026y / 3 / 1) + 12h;

// The three boosts differ in their limit and lifetime: x2income has the default limit of 600
// seconds, fragile ends when the player comes back to the app, and endless has 0, which means no
// limit.
void LoadBoosts() {
    LoadModelScene(R"(
      <Object name="Boosts"><TimedUpgradeManager><upgrades>
        <item id="x2income" affectDescription="x2" adVariant="RV_X2" icon="art/icons/boost_x2income"/>
        <item id="fragile" expireOnAppReload="true"/>
        <item id="endless" maxSeconds="0"/>
      </upgrades></TimedUpgradeManager></Object>
      <Ui name="Item">
        <UITimedBoosterItem timedUpgradeID="x2income" panel="@Panel" icon="@Panel" time="@Time"/>
        <Ui name="Panel"><Image/><Ui name="Time"><Text/></Ui></Ui>
      </Ui>)");
    Frames(2);
}

const std::string& ShownTime() {
    return Find<Text>("Time").GetText();
}

/// Runs frames, and leaves the wall clock on a whole second.
void RunTo(std::chrono::seconds sinceNoon, double seconds = 1.1) {
    // Without this the wall clock would advance along with the frames. Putting it back before each
    // one lets game time pass, so that the boosts tick, while the wall clock stays just short of
    // the target. The default of 1.1 seconds is enough for one tick.
    const Subscription hold = beforeFrame.Subscribe([=] { Time().SetWall(noon + sinceNoon - 17ms); });
    Seconds(seconds);
    beforeFrame.Unsubscribe(hold);
    Time().SetWall(noon + sinceNoon);
}

TEST(Boosts, OutlastAnAdAndARestartAndExtendUpToTheirLimit) {
    Launch([] {
        // The ad service starts after the manager has.
        LoadBoosts();
        StartAds();
        RunTo(0s);
        EXPECT_FALSE(Find("Panel").IsActiveSelf());
        Boosts::Add("x2income", 300);
        EXPECT_TRUE(Find("Panel").IsActiveSelf());
        EXPECT_EQ(ShownTime(), "5:00");

        RunTo(100s);
        // 100 of the 300 seconds are used, so 200 are left, which is 3:20. The 20 seconds of the
        // ad are added to the end, which moves from 300 to 320 seconds after noon.
        AdService().fullscreenAdShown.Raise(true);
        RunTo(120s, 20);
        // Stands still until the ad has ended, and then goes on from there.
        EXPECT_EQ(Boosts::Get("x2income")->GetTimeLeftString(), "3:20");
        AdService().fullscreenAdShown.Raise(false);
        EXPECT_EQ(ShownTime(), "3:20");
        Seconds(1.1);
    });
    Launch([] {
        StartEngine();
        // Set before the boosts load, because the restored end time is judged against the wall
        // clock.
        Time().SetWall(noon + 169s);
        LoadBoosts();
        RunTo(170s);
        EXPECT_EQ(ShownTime(), "2:30");
        // From 150 seconds left: 150 + 300 = 450 is 7:30, the next addition would make 750 and is
        // cut to 600, and the last one changes nothing. The end is then 770 seconds after noon.
        for (const char* expected : {"7:30", "10:00", "10:00"}) {
            Boosts::Add("x2income", 300);
            EXPECT_EQ(ShownTime(), expected);
        }
        RunTo(771s);
        EXPECT_FALSE(Boosts::Get("x2income")->isActive);
        EXPECT_FALSE(Find("Panel").IsActiveSelf());
    });
}

TEST(Boosts, LimitOnlyExtensionsAndShowNoHours) {
    LoadBoosts();
    RunTo(0s);
    // The first addition may exceed the limit of 600. Extending it further gains nothing, but does
    // not cut the 900 down either.
    EXPECT_EQ(Boosts::Add("x2income", 900)->GetTimeLeftString(), "15:00");
    EXPECT_EQ(Boosts::Add("x2income", 60)->GetTimeLeftString(), "15:00");
    int begun = 0;
    int changed = 0;
    Boosts::Get("endless")->onBegin.Subscribe([&] { ++begun; });
    Boosts::Get("endless")->onValueChanged.Subscribe([&] { ++changed; });
    Boosts::Add("endless", 3600);
    EXPECT_EQ(Boosts::Add("endless", 125)->GetSecondsLeft(), 3725);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the text leaves out the hour.
    EXPECT_EQ(Boosts::Get("endless")->GetTimeLeftString(), "2:05");
    // Extending a running boost raises onValueChanged again, but not onBegin.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(changed, 2);
    EXPECT_THROW(Boosts::Add("unknown", 1), ArgumentError);

    // An ad lengthens what counts down, and not what is permanent.
    Boosts::Add("x2income", 0, true);
    const double permanentLeft = Boosts::Get("x2income")->GetSecondsLeft();
    Find<TimedUpgradeManager>("Boosts").AddTimeToActiveUpgrades(40);
    EXPECT_EQ(Boosts::Get("x2income")->GetSecondsLeft(), permanentLeft);
    // 3725 + 40. The permanent boost above was passed over.
    EXPECT_EQ(Boosts::Get("endless")->GetSecondsLeft(), 3765);
    EXPECT_EQ(changed, 3);
    RunTo(5000s);
    EXPECT_TRUE(Boosts::Get("x2income")->isActive);
    EXPECT_EQ(ShownTime(), "");
}

TEST(Boosts, TickAboutOnceASecondAndEndWithinOneAfterTheirTime) {
    LoadBoosts();
    RunTo(0s);
    const auto boost = Boosts::Add("x2income", 10);
    int ticks = 0;
    double endedAt = 0;
    boost->onValueChanged.Subscribe([&] { ++ticks; });
    boost->onExpire.Subscribe([&] { endedAt = Clock::RealTime(); });
    const double start = Clock::RealTime();
    EXPECT_TRUE(RunUntil([&] { return !boost->isActive; }, 15));
    EXPECT_GE(ticks, 9);
    EXPECT_GT(endedAt - start, 10);
    // The end is noticed at a tick, and ticks are about a second apart, so it may come up to a
    // second late but never early.
    EXPECT_LT(endedAt - start, 11.1);
}

TEST(Boosts, APermanentOneStaysSoAfterARestart) {
    Launch([] {
        LoadBoosts();
        Boosts::Add("endless", 0, true);
        Frames();
    });
    Launch([] {
        LoadBoosts();
        RunTo(10s);
        EXPECT_TRUE(Boosts::Get("endless")->isActive);
        EXPECT_TRUE(Boosts::Get("endless")->isPermament);
    });
}

TEST(Boosts, AnOverdueOneIsExtendedFromNow) {
    LoadBoosts();
    RunTo(0s);
    const auto fragile = Boosts::Add("fragile", 100);
    Engine::SetFocused(false);
    Engine::SetFocused(true);
    // Returning to the app used up the time of this boost. No frame has run since, so the next
    // addition meets it before a tick could end it.
    EXPECT_EQ(fragile->GetTimeLeftString(), "0:00");
    // Counts from the present moment, not from the end that was set before.
    EXPECT_EQ(Boosts::Add("fragile", 60)->GetSecondsLeft(), 60);

    int expiries = 0;
    fragile->onExpire.Subscribe([&] { ++expiries; });
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    // 60 seconds were left, so the expiry comes from the pause and not from time running out.
    // Several ticks pass here, and still it is raised once.
    Seconds(3);
    EXPECT_EQ(expiries, 1);
}

TEST(Boosts, KeepWhatIsReadableOfADamagedSave) {
    StartEngine();
    // One record names an unknown boost, one has text in place of a bool, one has an unreadable
    // date, and the last is sound.
    Preferences::SetString("TimedUpgrades", R"({"data":[
        {"id":"gone","isActive":true}, {"id":"fragile","isActive":"yes"},
        {"id":"endless","isActive":true,"endTime":"31.12.2099 kl. 10"},
        {"id":"x2income","isActive":true,"endTime":"01/01/2099 10:00:00"}]})");
    LoadBoosts();

    EXPECT_EQ(TakeErrors("TimedUpgrades"), 1);
    EXPECT_FALSE(Boosts::Get("endless")->isActive);
    // x2income was last in the damaged text and is first in what is saved now. Its record is
    // filled up from the definition in the scene, as with the limit of 600.
    EXPECT_EQ(JsonText(ParseJson(Preferences::GetString("TimedUpgrades"))["data"][0]),
              R"({"id":"x2income","name":"","longDescription":"","affectDescription":"x2",)"
              R"("icon":{"name":"boost_x2income"},"maxSeconds":600.0,"expireOnAppReload":false,)"
              R"("adVariant":{"type":"RV_X2"},"isActive":true,"isPermament":false,"endTime":"01/01/2099 10:00:00"})");
}

TEST(Boosts, TickWithoutAllocating) {
    LoadBoosts();
    Boosts::Add("x2income", 300);
    // Lets the first ticks do their one-time allocations before the counting starts.
    Seconds(2);
    EXPECT_EQ(CountAllocations([] { Seconds(3); }), 0);
}

}  // namespace
}  // namespace sw::KVT

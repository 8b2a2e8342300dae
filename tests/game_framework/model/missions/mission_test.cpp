/*
 * Plays missions through from activation to payment, by way of the collection, its list on screen
 * and its saved state, and then checks the economy as a whole with random play. Progress enters
 * through MissionEvents, which reaches the active missions of that kind; a mission at its goal
 * waits for TryToComplete, which pays the reward and makes room for the next. State is saved as it
 * changes, so a later Launch continues where the one before ended.
 */
#include <random>

#include "engine/engine.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/missions/mission_events.h"
#include "game_framework/model/missions/mission_screens.h"
#include "support/game_framework/model/shop.h"

namespace sw::KVT {
namespace {

using namespace test;

// This text goes into Format as an argument and not as the pattern, so {t} and {p} arrive in the
// database untouched. The spin kind has no progressString, which makes it the case for the default
// wording.
constexpr std::string_view kindsAndRewards = R"xml(<Object name="Kinds">
  <RewardDatabase><list><CurrencyReward type="coins" currency="money"/></list></RewardDatabase>
  <MissionDatabase><list>
    <MissionData type="tap" title="Tap {t} time(s)" progressString="{p}/{t}"/><MissionData type="spin" title="Spin"/>
  </list></MissionDatabase>
</Object>)xml";

// With the default of one active mission, spin cannot begin before tap is completed. The row
// switches between two child objects, one for a mission in progress and one for a mission ready to
// collect.
void LoadMissions(int maxActive = 1) {
    LoadModelScene(Format(R"({0}
      <Object name="Missions"><MissionCollection maxActiveMissions="{1}"><missions>
        <item type="tap" goal="3"><rewardQuantity rewardType="coins" amount="50"/></item>
        <item type="spin" goal="1"><rewardQuantity rewardType="coins" amount="7"/></item>
      </missions></MissionCollection></Object>
      <Ui name="Mark"><UIMissionNotification missionManager="@Missions" exclamationMark="@Dot"/><Ui name="Dot"/></Ui>
      <Ui name="Screen">
        <UIMissionScreen panel="@Panel" startHidden="false" missionManager="@Missions" list="@Panel"/>
        <Ui name="Panel"><UIMissionList listItem="@Row" missionProvider="@Missions"/>
          <Ui name="Row">
            <UIMissionListItem>
              <inProgressState baseObject="@Busy" title="@Busy" progressSlider="@Busy"/>
              <completedState baseObject="@Ready" completeButton="@Ready"/>
            </UIMissionListItem>
            <Ui name="Busy"><Text/><Slider/></Ui>
            <Ui name="Ready"><Button onClick="@Row.OnClickCollect"/></Ui>
          </Ui>
        </Ui>
      </Ui>)",
                          kindsAndRewards, maxActive));
}

// Valid only after a scene with a MissionCollection has been loaded, as the instance is not
// checked.
MissionCollection& Missions() {
    return *MissionCollection::Instance();
}

UIMissionListItem& FirstRow() {
    return *Find<UIMissionList>("Panel").list.at(0);
}

TEST(Missions, AreCollectedOnceAndTakenInTurn) {
    Launch([] {
        LoadMissions();
        EXPECT_TRUE(Missions().ActiveMissions().empty());
        // Loading alone activates nothing in a new game; this call fills the free places.
        Missions().CheckHasActiveMissions();
        UIMissionScreen::instance->Show();
        // Lost, because spin is not active yet: its saved progress at the end of this launch is
        // still 0.
        MissionEvents::AddProgress("spin", 1);
        MissionEvents::AddProgress("tap", 1);
        EXPECT_EQ(FirstRow().inProgressState.title->GetText(), "Tap 3 times");
        EXPECT_FLOAT_EQ(FirstRow().inProgressState.progressSlider->Value(), 1 / 3.0f);
        EXPECT_TRUE(FirstRow().inProgressState.baseObject->IsActiveSelf());
        EXPECT_FALSE(FirstRow().completedState.baseObject->IsActiveSelf());

        std::vector<MissionPtr> claims;
        FirstRow().onBeginCollect.Subscribe([&](MissionPtr mission) { claims.push_back(mission); });
        // A click that arrives while the mission is short of its goal must not raise a claim.
        FirstRow().OnClickCollect();
        EXPECT_TRUE(claims.empty());
        for (int i = 0; i < 2; ++i) MissionEvents::AddProgress("tap", 1);
        EXPECT_FALSE(FirstRow().inProgressState.baseObject->IsActiveSelf());
        EXPECT_TRUE(FirstRow().completedState.baseObject->IsActiveSelf());
        Button& collect = *FirstRow().completedState.completeButton;
        // The second click falls on a mission already being claimed, and is ignored.
        for (int i = 0; i < 2; ++i) collect.Click();
        EXPECT_EQ(claims.size(), 1);

        // The player dismisses the claim, and asks again; what code had added to the button is gone by then.
        int added = 0;
        collect.onClick.Subscribe([&] { ++added; });
        // Refreshing the row makes the button usable again and clears its added handlers, which is
        // why the next click claims but leaves the local counter at 0.
        Find<UIMissionList>("Panel").RefreshListItems();
        collect.Click();
        ASSERT_EQ(claims.size(), 2);
        EXPECT_EQ(added, 0);
        int allDone = 0;
        Missions().onAllMissionsCompleted.Subscribe([&] { ++allDone; });
        // Both claims hold the same mission. The first completes it and pays 50, the second finds
        // it completed.
        for (const MissionPtr& claim : claims) claim->GetQuest()->TryToComplete();
        EXPECT_EQ(allDone, 0);
        EXPECT_EQ(Money().Amount(), 50);
        EXPECT_EQ(TakeErrors("receiving currency"), 1);
        EXPECT_EQ(FirstRow().inProgressState.title->GetText(), "Spin");
        // Saved in the order of the list. Completed and not yet started are both inactive, and
        // differ in their progress.
        EXPECT_EQ(Preferences::GetString("missions.missions"),
                  R"([{"active":false,"progress":3},{"active":true,"progress":0}])");
    });
    Launch([] {
        LoadMissions();
        // The restored mission knows that it has been paid, so the balance stays at 50.
        Missions().missions[0]->GetQuest()->TryToComplete();
        EXPECT_EQ(Money().Amount(), 50);

        std::string heard;
        Missions().onMissionProgressCompleted.Subscribe([&] { heard += "ready "; });
        Missions().onMissionCompleted.Subscribe([&] { heard += "completed "; });
        Missions().onAllMissionsCompleted.Subscribe([&] { heard += "all"; });
        // The goal is 1, so the second step goes to a mission that is already there, and "ready"
        // must not be heard again.
        for (int i = 0; i < 2; ++i) MissionEvents::AddProgress("spin", 1);
        UIMissionScreen::instance->Hide();
        // The mark shows while something can be collected and the screen is closed; opening the
        // screen clears it.
        EXPECT_TRUE(Find("Dot").IsActiveSelf());
        UIMissionScreen::instance->Show();
        EXPECT_FALSE(Find("Dot").IsActiveSelf());
        FirstRow().data->GetQuest()->TryToComplete();
        EXPECT_EQ(heard, "ready completed all");
        EXPECT_EQ(TakeErrors("receiving currency"), 1);
    });
}

// Without a limit every mission short of its goal runs, and progress reaches each running one of its kind in turn.
TEST(Missions, WithoutALimitAllRunAndProgressGoesToEachOfItsKind) {
    LoadModelScene(Format(R"({0}<Object name="Missions"><MissionCollection maxActiveMissions="0"><missions>
        <item type="tap" goal="3"/><item type="spin" goal="1"/><item type="tap" goal="2"/><item type="tap" goal="1"/>
      </missions></MissionCollection></Object>)",
                          kindsAndRewards));
    const auto& missions = Missions().missions;
    // Put at its goal before activation, so the check passes it over.
    missions[3]->GetQuest()->progressValue = 1;
    Missions().CheckHasActiveMissions();
    EXPECT_EQ(Missions().ActiveMissions(), (std::vector{missions[0], missions[1], missions[2]}));

    std::vector<MissionPtr> advanced;
    Missions().onMissionProgress.Subscribe([&](MissionPtr mission) { advanced.push_back(mission); });
    MissionEvents::AddProgress("tap", 1, "");
    // Each running tap mission gets the full step of 1, in list order; it is not divided between
    // them.
    EXPECT_EQ(advanced, (std::vector{missions[0], missions[2]}));
    EXPECT_EQ(missions[0]->GetQuest()->Progress(), 1);
    EXPECT_EQ(missions[1]->GetQuest()->Progress(), 0);
    EXPECT_EQ(missions[3]->GetQuest()->Progress(), 1);
}

TEST(Missions, KindsWordTheGoalInTheSingularOnlyForOne) {
    LoadModelScene(kindsAndRewards);
    const auto tap = MissionDatabase::Get("tap");
    const auto spin = MissionDatabase::Get("spin");
    struct Case {
        double progress;
        double goal;
        const char* title;
        const char* ownProgress;
        const char* defaultProgress;
    };
    // The goal decides between singular and plural, not the progress. Progress beyond the goal is
    // worded as it is, as in 7.5/5, and not cut to the goal.
    for (const Case& c : {Case{0, 1, "Tap 1 time", "0/1", "0/1 Bone"}, Case{0, 5, "Tap 5 times", "0/5", "0/5 Bones"},
                          Case{7.5, 5, "Tap 5 times", "7.5/5", "7.5/5 Bones"}}) {
        EXPECT_EQ(tap->GetFormattedTitleString(c.progress, c.goal), c.title);
        EXPECT_EQ(tap->GetFormattedProgressString(c.progress, c.goal), c.ownProgress);
        EXPECT_EQ(spin->GetFormattedProgressString(c.progress, c.goal), c.defaultProgress);
    }
}

TEST(Missions, OneRestoredAtItsGoalWithoutBeingAssignedStillPaysOnce) {
    LoadModelScene(kindsAndRewards);
    Mission mission("tap", 3, {RewardReference("coins"), 50});
    const auto quest = mission.MakeQuest(&Find("Kinds"), 4);
    // Puts the quest at its goal directly, as a restored save would, without passing through
    // AddProgress.
    quest->progressValue = 3;
    mission.SetActive();
    // The second call also answers true, because it tells that the quest is completed and not that
    // it has just been paid.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(quest->TryToComplete());

    // The name is made of the raw title, with its placeholder unfilled, and the index given to
    // MakeQuest.
    EXPECT_EQ(quest->Object().name, "Tap {t} time(s).4");
    EXPECT_EQ(TakeErrors("receiving currency"), 1);
}

TEST(Missions, KeepTheReadableEntriesOfADamagedSave) {
    StartEngine();
    // Written before the scene loads, because the collection reads its save while starting.
    Preferences::SetString("missions.missions", R"([{"progress":"x"},{"active":false,"progress":1},{"active":true}])");
    LoadMissions(0);
    EXPECT_EQ(TakeErrors("missions.missions"), 1);
    EXPECT_EQ(Missions().ActiveMissions().size(), 1);
    EXPECT_EQ(Missions().NumCompletedMissions(), 1);
}

// Whatever happens, the balance is what the completed missions paid less what the levels cost.
TEST(Economy, NoSequenceOfBuyingClaimingPausingAndRestartingCreatesOrLosesMoney) {
    constexpr int runs = 8;
    constexpr int stepsPerRun = 40;
    constexpr double reward = 37;
    // Level n costs 10 + 5 * n, so three levels cost 10 + 15 + 20 = 45. With three missions
    // completed the balance must be 3 * 37 - 45 = 66. All amounts are whole numbers, so comparing
    // doubles exactly is sound.
    const auto expectBalanced = [] {
        double spent = 0;
        for (int level = 0; level < Power().Level(); ++level) spent += 10 + 5 * level;
        ASSERT_EQ(Money().Amount(), Missions().NumCompletedMissions() * reward - spent);
    };
    // Two of the six outcomes reach the default branch, so about a third of the steps try to
    // claim. Missions are tried whatever their progress, which includes those that are not ready
    // or already paid.
    const auto step = [](std::mt19937& chance) {
        switch (chance() % 6) {
            case 0: return BuyPower(static_cast<UIPurchaseableButton::BuyAmount>(chance() % 4));
            case 1: return MissionEvents::AddProgress("tap", 1);
            case 2: return Engine::SetPaused(!Engine::IsPaused());
            case 3: return Frames();
            default:
                for (const MissionPtr& mission : Missions().missions) {
                    if (chance() % 2) mission->GetQuest()->TryToComplete();
                }
        }
    };

    // Saved state carries over from run to run, so each launch continues the same economy.
    for (int run = 1; run <= runs; ++run) {
        Launch([&] {
            LoadShop({}, Format(R"({0}<Object name="Missions"><MissionCollection maxActiveMissions="2"><missions>
              <Repeat count="30"><item type="tap" goal="2"><rewardQuantity rewardType="coins" amount="{1}"/></item></Repeat>
            </missions></MissionCollection></Object>)",
                                kindsAndRewards, reward));
            Missions().CheckHasActiveMissions();
            // Seeded with the run number, so a failure can be repeated with the same steps.
            std::mt19937 chance(run);
            for (int i = 0; i < stepsPerRun; ++i) {
                // Checked before the step, so the first check of a launch covers what was
                // restored. A failed assertion inside the lambda leaves only the lambda; the macro
                // makes it end the launch body too.
                ASSERT_NO_FATAL_FAILURE(expectBalanced()) << "run " << run << ", step " << i;
                step(chance);
            }
            TakeErrors("receiving currency");
            // Shows that the random steps bought enough levels to reach the last one, and so that
            // the balance was tested with real spending.
            if (run == runs) EXPECT_TRUE(Power().IsMaxLevel());
        });
    }
}

}  // namespace
}  // namespace sw::KVT

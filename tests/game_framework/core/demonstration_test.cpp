/*
 * Runs framework components together in one authored scene: onboarding, widgets, character
 * animation, camera, path movement, scene switching and offline earnings. The fixture writes the
 * assets, loads the world, prepares the animations and runs frames, so a test begins with the yard
 * shown and onboarding under way. Simulated time is shared, so a wait made for one component also
 * advances the others, such as the countdown while list items travel.
 */
#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/storage/preferences.h"
#include "game_framework/core/animation/generic_animation.h"
#include "game_framework/core/animation/ik_hands.h"
#include "game_framework/core/camera/camera_follow.h"
#include "game_framework/core/onboarding/onboarding_step.h"
#include "game_framework/core/timing/offline_earnings.h"
#include "game_framework/core/tools/scene_manager.h"
#include "game_framework/core/tools/vector_path.h"
#include "game_framework/core/ui/list_lerper.h"
#include "game_framework/core/ui/widgets.h"
#include "support/engine/ui.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

// One scene with the pieces that no game screen uses, wired as a game would author them.
constexpr std::string_view rig = R"(<AnimationPreset><animations>
    <item type="lift" sequenceName="Lift" clipLength="1">
      <equipItems><item bone="RightHand" template="template:demo_hammer"/></equipItems></item>
  </animations></AnimationPreset>)";

// The tests depend on this layout: the dragger hits layer 8, the camera avoids layer 9, an arm is
// 2 units long from shoulder to hand, and names after @ must match object names.
constexpr std::string_view world = R"(
  <Assets><Mesh name="crate"><shapes><Box size="1"/></shapes></Mesh><Material name="wood"/></Assets>
  <Object name="Onboarding"><OnboardingDatabase list="@Tap, @Swipe" automaticallyBeginOnboarding="true" firstStep="tap"/>
    <Object name="Tap"><OnboardingStep type="tap" uiMessage="Tap the crate" automaticNextStep="true" nextStep="swipe"/></Object>
    <Object name="Swipe"><OnboardingStep type="swipe" uiMessage="Swipe to turn the page"/></Object></Object>
  <Object name="Idle"><SimpleOfflineEarningsManager/></Object>
  <Object name="Stage"><SimpleSceneManager initialSceneID="yard"><scenes>
    <item id="yard" scene="@Yard"/><item id="shed" scene="@Shed"/></scenes></SimpleSceneManager></Object>
  <Object name="Eye"><Camera main="true"/>
    <SimpleCameraFollow target="@Worker" offset="0 2 -5" lookOffset="0 1 0" speed="0.1"
                        useRaycast="true" raycastLayer="9" raycastRadius="1"/></Object>
  <Object name="Yard">
    <Object name="YardEye" position="0 4 -8"><Camera/></Object>
    <Object name="Ground" layer="8"><BoxCollider size="40 0.2 40"/></Object>
    <Object name="Wall" layer="9" position="0 1 6"><BoxCollider size="6 2 1"/></Object>
    <Object name="Worker"><SimpleRaycastDragger raycastMask="8" moveThisTransform="true"/>
      <GenericAnimation animator="@" preset="demo_rig"/>
      <IKHands manuallySpecifyHands="false" handPositions="@Crate" leftHandPositionWeight="1" rightHandPositionWeight="1"/>
      <Animator><controller><state name="Idle"/><state name="Lift" length="1"/></controller></Animator>
      <Object name="LeftUpperArm" position="-0.2 1 0"><Object name="LeftLowerArm" position="-1 0 0">
        <Object name="LeftHand" position="-1 0 0"><Object name="Hand_L"/></Object></Object></Object>
      <Object name="RightUpperArm" position="0.2 1 0"><Object name="RightLowerArm" position="1 0 0">
        <Object name="RightHand" position="1 0 0"><Object name="Hand_R"/></Object></Object></Object></Object>
    <Object name="Crate" position="0 1 1"><IKHandPositions attachLeft="@Left" attachRight="@Right"/>
      <Object name="Left" position="-0.5 0 0"/><Object name="Right" position="0.5 0 0"/></Object>
    <Object name="Track"><SimpleVectorPath points="@P1, @P2, @P3"/>
      <Object name="P1" position="4 0 0"/><Object name="P2" position="8 0 0"/><Object name="P3" position="8 0 4"/></Object>
    <Object name="Cart" position="4 0 -4"/></Object>
  <Object name="Shed">
    <Object name="ShedEye" position="20 4 -8"><Camera/></Object>
    <Object name="Pile" position="20 0 0"><ObjectStackRenderer count="5" objectSize="1" objectMesh="#crate" objectMaterials="#wood">
      <stackSize x="2" y="2" z="2"/></ObjectStackRenderer></Object></Object>
  <Ui name="Canvas"><Canvas/>
    <Ui name="Hint"><UIOnboardingMessage panel="@Panel" message="@Label" progressBar="@Bar" progressBarBacking="@Card"/>
      <Animator controller="animations/screen"/>
      <Ui name="Panel"><CanvasGroup/><Ui name="Card" size="500 160" at="0 600"><Image/>
        <Ui name="Bar" size="400 20"><Image/></Ui><Ui name="Label" size="480 80"><Text/></Ui></Ui></Ui></Ui>
    <Ui name="Clock" size="200 80" at="0 400"><Text/><UICountdown timer="@"/></Ui>
    <Ui name="Progress" at="0 300"><Row/><UISegmentedProgress segmentNode="@Node" segmentSpacer="@Gap"/>
      <Ui name="Node" size="40"><Image/><Ui name="Completed" size="30"><Image/></Ui></Ui><Ui name="Gap" size="20 8"/></Ui>
    <Ui name="Pages" size="540 300" at="0 -300"><Image/><UISwipeDetector/></Ui>
    <Ui name="From" size="200 300" at="-150 0"><Column/><Ui name="a" size="0 90"/><Ui name="b" size="0 90"/></Ui>
    <Ui name="To" size="200 300" at="150 0"><Column/><Ui name="x" size="0 90"/><Ui name="y" size="0 90"/></Ui>
    <Ui name="Mover"><UIListLerper containerTemplate="@Box" startListParent="@From" finishListParent="@To"/>
      <Ui name="Box" size="10" active="false"><UILerper/><UIListLerperContainer itemParent="@"/>
        <Animator><controller><state name="Travel">
          <track target="@:UILerper" field="lerp" keys="0: 0; 0.3: 1"/></state></controller></Animator></Ui></Ui>
  </Ui>)";

class Demonstration : public GameCoreTest {
protected:
    Demonstration() {
        // Both assets are written before LoadScene, because the Worker's preset names demo_rig,
        // whose lift entry in turn names demo_hammer.
        WriteAsset("demo_hammer.xml", R"(<Template><Object name="Hammer"/></Template>)");
        WriteAsset("demo_rig.xml", rig);
        LoadScene(world);
        AddEventSystem();
        auto& worker = Find<GenericAnimation>("Worker");
        for (const auto& entry : worker.preset->animations) entry->Initialize(*worker.animator);
        Frames();
    }
};

TEST_F(Demonstration, OnboardingHintsOneStepAfterTheOther) {
    // The message appears about a second after its step starts, hence the wait of 1.1 s.
    // Completing Tap then starts Swipe without another call, through automaticNextStep and
    // nextStep.
    Seconds(1.1);
    EXPECT_TRUE(IsShown("Label"));
    EXPECT_EQ(ShownText("Label"), "Tap the crate");
    Find<OnboardingStep>("Tap").Complete();
    Seconds(1.5);
    EXPECT_EQ(ShownText("Label"), "Swipe to turn the page");
    EXPECT_TRUE(Find<OnboardingStep>("Swipe").isStarted);
}

TEST_F(Demonstration, TheWidgetsAnswerTheirControls) {
    auto& clock = Find<UICountdown>("Clock");
    // The countdown keeps its object hidden until ShowCountdown, and hides it again when the 3 s
    // are over, which the waits of 1.5 s and 2 s below exceed.
    EXPECT_FALSE(clock.Object().IsActiveSelf());
    clock.ShowCountdown(3);
    EXPECT_EQ(clock.timer->GetText(), ":03");

    auto& progress = Find<UISegmentedProgress>("Progress");
    progress.SetSegmentCount(3);
    progress.SetCompletedSegments(1);
    const auto& row = progress.Object().Children();
    // The templates Node and Gap remain in the row as children 0 and 1. Three segments and the two
    // spacers between them make 7, with the first segment at index 2 and the second at 4.
    ASSERT_EQ(row.size(), 7);
    EXPECT_TRUE(row[2]->FindChild("Completed")->IsActiveSelf());
    EXPECT_FALSE(row[4]->FindChild("Completed")->IsActiveSelf());

    int rightSwipes = 0;
    Find<UISwipeDetector>("Pages").onSwipeRight.Subscribe([&] { ++rightSwipes; });
    // Dragging to the left counts as a swipe to the right, as when turning to the next page.
    Drag("Pages", {-150, 0});
    EXPECT_EQ(rightSwipes, 1);

    auto& mover = Find<UIListLerper>("Mover");
    mover.AnimateItemsOneAtATime();
    Seconds(1.5);
    // The list From holds a and b, so two copies are made. Each travels for 0.3 s, so both have
    // arrived after 1.5 s even when they go one after the other.
    ASSERT_EQ(mover.copiedItems.size(), 2);
    EXPECT_FLOAT_EQ(mover.copiedItems[1]->Lerper()->lerp, 1);
    Seconds(2);
    EXPECT_EQ(clock.timer->GetText(), ":00");
    EXPECT_FALSE(clock.Object().IsActiveSelf());
}

TEST_F(Demonstration, TheWorldToolsMoveWhatTheyHold) {
    auto& worker = Find<GenericAnimation>("Worker");
    worker.PlayAnimation("lift");
    Frames();
    // Hand_R is the first child, and the hammer equipped by lift becomes the second.
    ASSERT_EQ(Find("RightHand").Children().size(), 2);
    EXPECT_TRUE(Find("RightHand").Children()[1]->IsActiveSelf());
    Find<IKHands>("Worker").isActive = true;
    Frames();
    // The crate stands at (0, 1, 1) with a grip 0.5 to either side. A grip is about 1.04 from its
    // shoulder, within the arm's reach of 2, so at weight 1 the hand lands on it.
    EXPECT_THAT(Find("Hand_L").Position(), IsAt(-0.5, 1, 1));
    EXPECT_THAT(Find("Hand_R").Position(), IsAt(0.5, 1, 1));

    bool arrived = false;
    // The cart covers 4 units to P1, 4 to P2 and 4 to P3. At 12 units per second this takes 1 s,
    // so it has arrived after 1.1 s.
    Find<SimpleVectorPath>("Track").AnimateObjectToAndAlongPath(&Find("Cart"), 12, [&] { arrived = true; });
    Find("Worker").SetPosition({0, 0, 10});
    Seconds(1.1);
    EXPECT_TRUE(arrived);
    EXPECT_THAT(Find("Cart").Position(), IsAt(8, 0, 4));
    // With the Worker at z = 10 the camera would rest at (0, 2, 5). The Wall's near face at z =
    // 5.5 is inside the cast radius of 1, so the camera has to climb above its usual height of 2.
    EXPECT_GT(Find("Eye").Position().y, 2.5f);

    auto& stage = Find<SimpleSceneManager>("Stage");
    stage.SetScene("shed");
    Seconds(1);
    EXPECT_FALSE(Find("Yard").IsActiveSelf());
    // The five crates of the Pile share a mesh and a material, so they go out as one draw with
    // five matrices.
    ASSERT_EQ(Graphics::PendingDraws().size(), 1);
    EXPECT_EQ(Graphics::MatricesOf(Graphics::PendingDraws()[0]).size(), 5);
}

TEST_F(Demonstration, AnAbsencePaysItsHours) {
    std::vector<double> hours;
    SimpleOfflineEarningsManager::instance->onOfflineEarnings = [&](double paid) { hours.push_back(paid); };
    Engine::SetPaused(true);
    // The wall clock is moved between pause and resume, so the two hours count as absence and not
    // as play time.
    Time().SetWall(Time().Wall() + std::chrono::hours(2));
    Engine::SetPaused(false);
    ASSERT_EQ(hours.size(), 1);
    EXPECT_NEAR(hours[0], 2, 0.001);
}

}  // namespace
}  // namespace sw::KVT

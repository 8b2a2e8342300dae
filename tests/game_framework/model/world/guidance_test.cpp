/*
 * Checks the aids that lead a player to a goal: the world arrow, the screen marker and the helpers
 * that complete onboarding steps. The tests move the player or a target, or change the player's
 * resources, and then run frames so that the components can measure again. Distances are chosen
 * right at each threshold to pin down which side it belongs to. The walking helper ties the parts
 * together, as it shows an arrow while its step runs and takes it away at the end.
 */
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/onboarding/onboarding_step.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/help_arrow.h"
#include "game_framework/model/world/onboarding_helpers.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// The player at the origin, a help arrow on it, three places, a marker template and three steps with helpers.
class GuidanceTest : public testing::Test {
protected:
    GuidanceTest() {
        LoadModelScene(R"(
            <Object name="Woods"><ResourceDatabase><list><Resource type="wood"/></list></ResourceDatabase></Object>
            <Object name="Guide"><HelpArrow helperArrow="@Arrow"/><Object name="Arrow"/></Object>
            <Object name="Near" position="2.9 0 0"/>
            <Object name="Edge" position="3 0 0"/>
            <Object name="Far" position="0 0 12.5"/>
            <Object name="Camera" position="0 5 -20"><Camera main="true"/></Object>
            <Ui><Canvas/><Ui name="Markers"><UILocationMarkers templateMarker="@Marker"/>
              <Ui name="Marker" size="60 60"><UILocationMarker distance="@Distance" distanceMessage="@Away"
                  baseIcon="@Pin"/>
                <Ui name="Distance"><Text/></Ui><Ui name="Away"/><Ui name="Pin"/>
              </Ui>
            </Ui></Ui>
            <Object name="Gather"><OnboardingStep type="gather"/>
              <OnboardingHelperCollectResources resource="wood" amountRequired="5"/></Object>
            <Object name="Pay"><OnboardingStep type="pay"/>
              <OnboardingHelperDepositResources resource="wood" amountRequired="5"/></Object>
            <Object name="Walk"><OnboardingStep type="walk"/><OnboardingHelperMoveToTarget target="@Far"/></Object>)");
    }

    // Looked up in the scene on each call, like the two helpers below, so no reference is held
    // across changes.
    static HelpArrow& Guide() { return Find<HelpArrow>("Guide"); }
    static Ref<SceneObject> Place(std::string_view name) { return &Find(name); }
    static EntityResourceInventory& Pack() { return *BasePlayerCharacter::localPlayer->resourceInventory; }
};

TEST_F(GuidanceTest, AnArrowHidesNearItsTargetAndGoesWhenItsTestHolds) {
    bool nearDone = false;
    int callbacks = 0;
    // Near lies 2.9 from the player and Edge exactly 3. The arrow hides below 3 and still shows at
    // 3 itself.
    HelpArrow::Show("near", Place("Near"), [&] { return nearDone; }, {}, [&] { ++callbacks; });
    HelpArrow::Show("edge", Place("Edge"), [] { return false; });
    // The same id again, in the same frame, adds nothing.
    HelpArrow::Show("near", Place("Near"));
    Frames();
    ASSERT_EQ(Guide().targets.size(), 2u);
    EXPECT_FALSE(Guide().targets[0].arrow->IsActiveSelf());
    EXPECT_TRUE(Guide().targets[1].arrow->IsActiveSelf());

    nearDone = true;
    // Once the test holds, the callback runs one time and the request is removed, with no repeat
    // in the later frames.
    Frames(3);
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(Guide().targets.size(), 1u);
    EXPECT_EQ(Guide().targets[0].id, "edge");
    // The id is free again after its request ended, so this adds a second target. It has no test
    // either, and at 2.9 away the player does not count as having arrived.
    HelpArrow::Show("near", Place("Near"));
    Frames();
    EXPECT_EQ(Guide().targets.size(), 2u);

    // Without a test, the request is done when the player reaches its target.
    HelpArrow::Show("far", Place("Far"), {}, {}, [&] { ++callbacks; });
    Frames();
    // Puts the player 0.5 from Far, which lies at 12.5.
    BasePlayerCharacter::localPlayer->Object().SetPosition({0, 0, 12});
    Frames();
    EXPECT_EQ(callbacks, 2);
}

TEST_F(GuidanceTest, AMarkerTellsTheDistanceAndSticksToTheEdge) {
    const Ref<UILocationMarker> marker = Find<UILocationMarkers>("Markers").AddMarker(Place("Far"), "Go");
    Frames();
    // Distances are rounded half to even: 12.5 reads as 12 and 13.5 as 14.
    EXPECT_EQ(marker->distance->GetText(), "12m");
    EXPECT_TRUE(marker->distanceMessage->IsActiveSelf());
    Find("Far").SetPosition({0, 0, 13.5f});
    Frames();
    EXPECT_EQ(marker->distance->GetText(), "14m");
    // The message shows beyond 8 units. At exactly 8 it is hidden, at 8.01 it is back.
    Find("Far").SetPosition({0, 0, 8});
    Frames();
    EXPECT_FALSE(marker->distanceMessage->IsActiveSelf());
    Find("Far").SetPosition({0, 0, 8.01f});
    Frames();
    EXPECT_TRUE(marker->distanceMessage->IsActiveSelf());

    // Far to the left, off the screen: held at the border, at the height where the target is seen.
    const auto seen = [](Vec3 at) { return Find<Camera>("Camera").WorldToScreenPoint(at + Axis::up * 2.4f); };
    const auto shown = [&] { return marker->Object().GetComponent<UiRect>()->ScreenRect().Center(); };
    Find("Far").SetPosition({-400, 0, 0});
    Frames(2);
    EXPECT_TRUE(marker->baseIcon->IsActiveSelf());
    // The centre of the marker is kept 32 pixels inside the screen. The height is clamped to the
    // same margin, in case the target is seen above or below the view.
    EXPECT_NEAR(shown().x, 32, 0.5f);
    EXPECT_NEAR(shown().y, std::clamp(seen({-400, 0, 0}).y, 32.f, Screen::Size().y - 32), 0.5f);
    Find("Far").SetPosition({0, 0, 0});
    Frames(2);
    // The pin belongs to the border. Once the target is in view it goes away, and the marker sits
    // right on the projected point.
    EXPECT_FALSE(marker->baseIcon->IsActiveSelf());
    EXPECT_NEAR(shown().x, seen({}).x, 0.5f);
    EXPECT_NEAR(shown().y, seen({}).y, 0.5f);
}

// Behind the camera, which looks north from 5 up and 20 south: the marker stands on the border on the side where its
// target lies, as seen from the camera turned around, and not mirrored through the middle of the view.
TEST_F(GuidanceTest, AMarkerOfATargetBehindTheCameraStandsOnItsSide) {
    struct Row {
        Vec3 target;
        /// -1, 0 or 1: left, the middle or right; below, the middle or above.
        Vec2 side;
    };
    // The camera is at (0, 5, -20). The last row is the degenerate one: 2.6 + 2.4 = 5 puts the
    // aimed point at the camera's own height, straight behind it, so there is no sideways or
    // vertical offset to follow. The marker is then expected at the bottom.
    const Row rows[] = {
        {{30, 0, -40}, {1, -1}}, {{-30, 0, -40}, {-1, -1}}, {{0, 0, -40}, {0, -1}},
        {{0, 40, -40}, {0, 1}},  {{-6, 40, -21}, {-1, 1}},  {{0, 2.6f, -25}, {0, -1}},
    };
    const Ref<UILocationMarker> marker = Find<UILocationMarkers>("Markers").AddMarker(Place("Far"), "Go");
    const Vec2 screen = Screen::Size();
    const Vec2 middle = screen / 2.0f;
    for (const Row& row : rows) {
        Find("Far").SetPosition(row.target);
        Frames(2);
        SCOPED_TRACE(Format("target at {0}, {1}, {2}", row.target.x, row.target.y, row.target.z));
        // A negative depth confirms that the row really tests a point behind the camera. Otherwise
        // it would pass for the wrong reason.
        ASSERT_LT(Find<Camera>("Camera").WorldToScreenPoint(row.target + Axis::up * 2.4f).z, 0);
        const Vec2 shown = marker->Object().GetComponent<UiRect>()->ScreenRect().Center();
        for (int axis = 0; axis < 2; ++axis) {
            // A side of 0 means centred to half a pixel. For the others the half of the screen is
            // enough, with larger y being higher up.
            if (row.side[axis] == 0) {
                EXPECT_NEAR(shown[axis], middle[axis], 0.5f) << "axis " << axis;
            } else {
                EXPECT_EQ(shown[axis] > middle[axis], row.side[axis] > 0) << "axis " << axis;
            }
        }
        // Touching one of the four borders is enough, because the other coordinate may lie
        // anywhere along that edge.
        const bool onBorder = std::abs(shown.x - 32) < 0.5f || std::abs(shown.x - (screen.x - 32)) < 0.5f ||
                              std::abs(shown.y - 32) < 0.5f || std::abs(shown.y - (screen.y - 32)) < 0.5f;
        EXPECT_TRUE(onBorder) << shown.x << ", " << shown.y;
        EXPECT_TRUE(marker->baseIcon->IsActiveSelf());
    }
}

TEST_F(GuidanceTest, HelpersCountOnlyWhileTheirStepRuns) {
    // Added before the step begins, these 4 must not count, or the 2 that follow would already
    // complete the 5 required.
    Pack().AddAmount(ResourceReference("wood"), 4);
    auto& gather = Find<OnboardingHelperCollectResources>("Gather");
    EXPECT_EQ(gather.amountCollected, 0);

    Find<OnboardingStep>("Gather").Begin();
    Pack().AddAmount(ResourceReference("wood"), 2);
    EXPECT_FLOAT_EQ(gather.GetPercentage(), 0.4f);
    // 2 + 5 = 7 of 5 gives 1.4, so the share is not capped at 1 when more comes in than is needed.
    Pack().AddAmount(ResourceReference("wood"), 5);
    EXPECT_TRUE(Find<OnboardingStep>("Gather").isCompleted);
    EXPECT_FLOAT_EQ(gather.GetPercentage(), 1.4f);

    Find<OnboardingStep>("Pay").Begin();
    // The depositing helper counts what leaves the pack: 2 of 5 is 0.4, and 3 more complete the
    // step. The 11 wood gathered above cover both.
    Pack().ConsumeAmount(ResourceReference("wood"), 2);
    EXPECT_FLOAT_EQ(Find<OnboardingHelperDepositResources>("Pay").GetPercentage(), 0.4f);
    Pack().ConsumeAmount(ResourceReference("wood"), 3);
    EXPECT_TRUE(Find<OnboardingStep>("Pay").isCompleted);
}

TEST_F(GuidanceTest, AWalkCompletesWhenThePlayerArrives) {
    Find<OnboardingStep>("Walk").Begin();
    Frames();
    // Beginning the step is what requests the arrow; the test never calls Show itself.
    EXPECT_EQ(Guide().targets.size(), 1u);
    // Exactly as far as the tolerance is not there yet.
    BasePlayerCharacter::localPlayer->Object().SetPosition({0, 0, 10.5f});
    Frames();
    EXPECT_FALSE(Find<OnboardingStep>("Walk").isCompleted);
    // Far is at 12.5, so the player was exactly 2 away before and is 1.5 away now. Reaching it
    // completes the step and also removes the arrow.
    BasePlayerCharacter::localPlayer->Object().SetPosition({0, 0, 11});
    Frames();
    EXPECT_TRUE(Find<OnboardingStep>("Walk").isCompleted);
    EXPECT_TRUE(Guide().targets.empty());
}

}  // namespace
}  // namespace sw::KVT

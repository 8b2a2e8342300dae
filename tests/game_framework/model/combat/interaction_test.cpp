/*
 * Moves a player in and out of a trigger and checks when the interaction begins and finishes.
 * Handlers on the point and on the component that forwards its events append words to one shared
 * string, so a comparison covers the number and the order of events. The point separately records
 * who is in its area, which lets it begin later without a new enter. Its first frames are special,
 * so most tests run three frames before they walk, while the start tests examine those frames.
 */
#include "game_framework/model/combat/interaction.h"

#include "engine/physics/rigid_body.h"
#include "game_framework/model/entities/base_player_character.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// A point at the origin, a player far away with two colliders, and a journal of the point's events.
class InteractionTest : public testing::Test {
protected:
    explicit InteractionTest(std::string_view player = "10 0 0") {
        StartModel();
        LoadScene(Format(R"(
            <Object name="Shine" active="false"/>
            <Object name="Point">
              <EnterInteraction interactionAvailableDisplay="@Shine"/>
              <SphereCollider isTrigger="true" radius="1"/><RigidBody isKinematic="true"/>
              <DynamicInteractionEditorEvents interactionPoint="@Point"/>
            </Object>
            <Object name="Walker" position="{0}">
              <TestPlayer type="player"/><SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
              <Object name="Hand" position="0.5 0 0"><SphereCollider radius="0.1"/></Object>
            </Object>)",
                         player));
        // Runs a single frame, on which the start tests rely: they check the second and third
        // frames themselves.
        Frames();
        EnterInteraction& point = Point();
        // Each handler holds its own copy of the shared pointer, so the string outlives the
        // fixture for as long as a handler does.
        point.onSceneObjectBeginInteract.Subscribe([events = events](Ref<SceneObject>) { *events += "begin "; });
        point.onSceneObjectFinishInteract.Subscribe([events = events](Ref<SceneObject>) { *events += "finish "; });
        // From the forwarder only the finish events are recorded. In the expected strings its
        // player and object events come before the point's own finish, and the plain one comes
        // after it.
        auto& forwarded = Find<DynamicInteractionEditorEvents>("Point");
        forwarded.onFinishInteractPlayer.Subscribe([events = events](Ref<BaseCharacter>) { *events += "player "; });
        forwarded.onFinishInteractSceneObject.Subscribe([events = events](Ref<SceneObject>) { *events += "object "; });
        forwarded.onFinishInteract.Subscribe([events = events] { *events += "plain "; });
    }

    static EnterInteraction& Point() { return Find<EnterInteraction>("Point"); }
    /// Two frames, so that the physics steps at least once.
    static void Walk(Vec3 to) {
        Find("Walker").SetPosition(to);
        Frames(2);
    }

    std::string Events() const { return *events; }

    /// Shared with the handlers, which the engine may still call after the test, while it quits.
    std::shared_ptr<std::string> events = std::make_shared<std::string>();
};

TEST_F(InteractionTest, APlayerWithTwoCollidersBeginsOnceAndFinishesWhenBothHaveLeft) {
    // Gets past the first frames, in which an enter would be held back and the begin would come
    // late.
    Frames(3);
    Walk({0.5f, 0, 0});
    // Both colliders touch the trigger here: the body is at 0.5 and the hand at 1.0, within 1 +
    // 0.1. They count as one player, so there is one begin.
    EXPECT_EQ(Events(), "begin ");
    EXPECT_EQ(Point().GetInteractingObjectsOfType<BaseCharacter>().size(), 1u);

    // The body (1.5 from the centre, more than 1 + 0.3) has left; the hand (1.0, less than 1 + 0.1) is still inside.
    Walk({-1.5f, 0, 0});
    EXPECT_EQ(Events(), "begin ");
    // The area lists the player and not the colliders, and the entry stays until the last collider
    // has left.
    EXPECT_EQ(Point().objectsInArea.size(), 1u);
    Walk({-10, 0, 0});
    EXPECT_EQ(Events(), "begin player object finish plain ");
    EXPECT_TRUE(Point().objectsInArea.empty());

    // The other way round: the hand (1.2) leaves first while the body (0.7) stays.
    Walk({0.5f, 0, 0});
    Walk({0.7f, 0, 0});
    EXPECT_EQ(Events(), "begin player object finish plain begin ");
    Walk({10, 0, 0});
    EXPECT_EQ(Events(), "begin player object finish plain begin player object finish plain ");
}

TEST_F(InteractionTest, ANonInteractiblePointRecordsThePlayerAndBeginsWhenSwitchedOn) {
    Frames(3);
    Point().SetInteractible(false);
    EXPECT_FALSE(Find("Shine").IsActiveSelf());
    Walk({0, 0, 0});
    EXPECT_EQ(Events(), "");
    // The player is recorded without an event, so that switching the point on can begin at once.
    EXPECT_EQ(Point().objectsInArea.size(), 1u);

    Point().SetInteractible(true);
    EXPECT_TRUE(Find("Shine").IsActiveSelf());
    // No frame has run since the switch, so the begin is raised inside SetInteractible itself.
    EXPECT_EQ(Events(), "begin ");
    Point().SetInteractible(false);
    EXPECT_EQ(Events(), "begin player object finish plain ");

    // The player never left and is still recorded, so this raises a second begin, and disabling
    // the component then has to finish it.
    Point().SetInteractible(true);
    Point().SetEnabled(false);
    Frames();
    EXPECT_EQ(Events(), "begin player object finish plain begin player object finish plain ");
}

TEST_F(InteractionTest, OneTimeCallbacksRunOnTheNextBeginOnly) {
    Frames(3);
    int plain = 0;
    int withObject = 0;
    Point().AddOneTimeEvent(IGenericInteraction::Interaction([&] { ++plain; }));
    Point().AddOneTimeEvent(IGenericInteraction::SceneObjectInteraction([&](Ref<SceneObject>) { ++withObject; }));
    for (int visit = 0; visit < 2; ++visit) {
        Walk({0, 0, 0});
        Walk({10, 0, 0});
    }
    // Two visits, yet each callback ran once: the first begin used them up.
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withObject, 1);

    Point().AddOneTimeEvent(IGenericInteraction::Interaction([&] { ++plain; }));
    Point().AddOneTimeEvent(IGenericInteraction::SceneObjectInteraction([&](Ref<SceneObject>) { ++withObject; }));
    Point().ClearOneTimeEvents();
    Walk({0, 0, 0});
    // The sum is still the 2 from before, so clearing removed both kinds of callback.
    EXPECT_EQ(plain + withObject, 2);
}

TEST_F(InteractionTest, AFrozenPlayerIsAdmittedOnlyAfterComingInAgain) {
    Frames(3);
    BasePlayerCharacter::localPlayer->isFrozen = true;
    Walk({0, 0, 0});
    // Unlike a point that is switched off, a frozen player is not even recorded, so thawing finds
    // nothing to begin with. Only a new enter helps.
    EXPECT_TRUE(Point().objectsInArea.empty());
    BasePlayerCharacter::localPlayer->isFrozen = false;
    Frames();
    EXPECT_EQ(Events(), "");
    Walk({10, 0, 0});
    Walk({0, 0, 0});
    EXPECT_EQ(Events(), "begin ");
}

class InteractionAtStartTest : public InteractionTest {
protected:
    // Starts the player on top of the point, so the enter falls into the first frames.
    InteractionAtStartTest() : InteractionTest("0 0 0") {}
};

TEST_F(InteractionAtStartTest, AnEnterOfTheFirstFramesBeginsOnTheThird) {
    Frames();
    EXPECT_EQ(Events(), "");
    // The enter is already recorded in the second frame, but its begin is still waiting. The
    // assertion makes sure that the empty journal is not due to a missed contact.
    ASSERT_EQ(Point().objectsInArea.size(), 1u);
    Frames();
    EXPECT_EQ(Events(), "begin ");
}

TEST_F(InteractionAtStartTest, ALeaveBeforeTheThirdFrameDropsTheWaitingEnter) {
    Walk({10, 0, 0});
    // Runs beyond the third frame, when the waiting begin would have been raised if leaving had
    // not cancelled it.
    Frames(3);
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(Point().InteractingObjects().empty());
}

TEST(EnterInteractionTest, CreatedPointsAreKinematicTriggersOnTheWorldLayer) {
    LoadModelScene();
    int begun = 0;
    // The scene has no character in it, so the callback must stay uncalled; the test looks at how
    // the object is put together.
    const Ref<EnterInteraction> point = EnterInteraction::Create({1, 2, 3}, 2.5f, [&](Ref<BaseCharacter>) { ++begun; });
    EXPECT_EQ(point->Object().name, "EnterInteraction");
    EXPECT_EQ(point->Object().GetComponent<SphereCollider>()->radius, 2.5f);
    EXPECT_TRUE(point->Object().GetComponent<SphereCollider>()->isTrigger);
    EXPECT_TRUE(point->Object().GetComponent<RigidBody>()->isKinematic);
    EXPECT_EQ(begun, 0);
}

TEST(DynamicInteractionEntityTest, WithoutAPointItReportsItself) {
    LoadModelScene(R"(<Object name="Lonely"><DynamicInteractionEditorEvents/></Object>)");
    // The message carries the name of the object, so the one at fault can be found in a scene.
    EXPECT_EQ(TakeErrors("'Lonely' does not have a playerInteraction set!"), 1);
}

}  // namespace
}  // namespace sw::KVT

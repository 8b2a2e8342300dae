/*
 * Tests the physics engine through scenes: casts and overlaps, trigger reports, falling and
 * resting bodies, forces, joints and repeatable results. Queries answer for the scene as it is at
 * the call, while bodies and triggers need time to pass. Expected places are worked out by hand
 * from the scene text and compared through About, with a tolerance that covers the solver's small
 * errors.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/physics/rigid_body.h"
#include "support/allocations.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// The tolerance is a distance between the points, not one for each axis. The actual value is
// printed when a match fails.
MATCHER_P2(IsAbout, expected, tolerance, "") {
    *result_listener << arg.x << " " << arg.y << " " << arg.z;
    return glm::distance(arg, expected) <= tolerance;
}

auto About(Vec3 expected, float tolerance = 0.02f) {
    return IsAbout(expected, tolerance);
}

const std::string floor = R"(<Object name="Floor" position="0 -0.5 0"><BoxCollider size="500 1 500"/></Object>)";

TEST(Physics, CastsMeetEachShapeAtItsSurface) {
    LoadScene(floor + R"(
        <Object name="Box" position="0 5 0" rotation="0 90 0" scale="4 1 1"><BoxCollider/></Object>
        <Object name="Ball" position="10 5 0" scale="1 2 1"><SphereCollider center="0 1 0"/></Object>
        <Object name="Pill" position="20 5 0"><CapsuleCollider height="4"/></Object>
        <Object name="Wedge" position="30 5 0"><ConvexCollider points="0 0 0, 2 0 0, 0 2 0, 0 0 2"/></Object>
        <Object name="Model" position="40 5 0" scale="2"><MeshRenderer mesh="Box"/><ConvexCollider/></Object>)");
    const Vec3 down = -Axis::up;
    // Directions need not have length 1, and a ray without one looks along +z. The box is 4 long
    // and turned by 90 degrees, so its face is at z = -2. The ball takes its largest scale, 2, for
    // a radius of 1 around y = 7, so 0.6 off its axis the surface is at 7.8. The wedge's slope is
    // x + y + z = 2 from its corner. The floor ray at (31.5, 1.5) passes beyond that slope, and
    // the one from (0, 5, 0) starts inside the box and ignores it.
    const struct {
        const char* name;
        Ray ray;
        float radius;
        Vec3 point;
        Vec3 normal;
    } cases[] = {
        {"Box", {{0, 5, -90}, {0, 0, 7}}, 0, {0, 5, -2}, {0, 0, -1}},
        {"Ball", {{10.6f, 90, 0}, down}, 0, {10.6f, 7.8f, 0}, {0.6f, 0.8f, 0}},
        {"Pill", {{20, 9, 0}, down}, 0, {20, 7, 0}, Axis::up},
        {"Pill", {{20, 6, -9}}, 1, {20, 6, -0.5f}, {0, 0, -1}},
        {"Wedge", {{30.5f, 90, 0.5f}, down}, 0, {30.5f, 6, 0.5f}, glm::normalize(Vec3(1))},
        {"Model", {{40.3f, 5, -90}}, 0, {40.3f, 5, -1}, {0, 0, -1}},
        {"Floor", {{31.5f, 9, 1.5f}, down}, 0, {31.5f, 0, 1.5f}, Axis::up},
        {"Floor", {{0, 5, 0}, down}, 0, {0, 0, 0}, Axis::up},
        {"Floor", {{-200, 1, 0}, {100, -1, 0}}, 0, {-100, 0, 0}, Axis::up},
        {"Box", {{1.1f, 9, 0}, down}, 1, {0.5f, 5.5f, 0}, {0.6f, 0.8f, 0}},
    };
    for (const auto& expected : cases) {
        // Shows the row's index when a check fails.
        SCOPED_TRACE(&expected - cases);
        const auto hit = Physics::SphereCast(expected.ray, expected.radius);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Object().name, expected.name);
        EXPECT_THAT(hit->point, About(expected.point));
        EXPECT_THAT(hit->normal, About(expected.normal));
    }
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, Axis::right}));
    // A ray without a direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, Vec3()}));
    // The floor is 1 below the start, just out of reach.
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, down}, 0.9f));
    // Outside the box the point is moved to its surface, here to an edge at x = 0.5 and z = 2. A
    // point inside a collider comes back unchanged.
    EXPECT_THAT(Find<Collider>("Box").ClosestPoint({9, 5.2f, 9}), About({0.5f, 5.2f, 2}));
    EXPECT_EQ(Find<Collider>("Model").ClosestPoint({40.2f, 5, 0}), Vec3(40.2f, 5, 0));
}

TEST(Physics, QueriesSeeChangesWithoutAFrameBetween) {
    LoadScene(R"(<Object name="Far" position="0 0 9" layer="8"><BoxCollider/></Object>
                 <Object name="Rig" active="false"><Object name="Near" position="0 0 3"><SphereCollider/></Object></Object>)");
    // Looks from the origin along +z and gives -1 for a miss.
    const auto distance = [](LayerMask mask = LayerMask::All()) {
        return Physics::Raycast({}, infinity, mask).value_or(RaycastHit{.distance = -1}).distance;
    };
    EXPECT_NEAR(distance(), 8.5, 1e-3);
    Find("Rig").SetActive(true);
    EXPECT_NEAR(distance(), 2.5, 1e-3);
    Find("Rig").SetLocalScale(Vec3(2));
    // Doubling the parent puts Near's centre at 6 and makes its radius 1, so its surface is at 5.
    EXPECT_NEAR(distance(), 5, 1e-3);
    EXPECT_NEAR(distance(LayerMask::Of(8)), 8.5, 1e-3);
    EXPECT_EQ(distance(LayerMask::Of(40)), -1);

    Ref<Collider> found[2];
    // Near ends at z = 7 and Far begins at 8.5, so a radius of 1.1 around 8 touches both. The
    // count never exceeds the room in the span, as the next call shows.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 1.1f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 1.1f, std::span(found, 1)), 1);
    // Layer 0 leaves out Far, and Near is 1 away, beyond 0.9.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8}, 0.9f, LayerMask::Of(0)));
    Find<Collider>("Near").DestroyImmediate();
    Find("Far").SetPosition({0, 0, 4});
    EXPECT_NEAR(distance(), 3.5, 1e-3);
}

struct Doorman : Component, IColliderListener {
    void OnColliderEnter(Ref<Collider> other) override {
        calls.push_back("+" + other->Object().name);
        // Destroys the other object in the middle of the report, so its name is read first.
        if (destroysGuests) other->Object().DestroyImmediate();
    }
    void OnColliderExit(Ref<Collider> other) override { calls.push_back("-" + other->Object().name); }
    // Returns the calls since the last time and clears them, so that each check sees new ones
    // only.
    std::vector<std::string> Watch() {
        Frames(3);
        return std::exchange(calls, {});
    }

    std::vector<std::string> calls;
    bool destroysGuests = false;
};

TEST(Physics, TriggersReportEachColliderOnce) {
    TypeRegistry::Global().Add<Doorman>();
    LoadScene(R"(
        <Object name="Door"><SphereCollider radius="1" isTrigger="true"/><BoxCollider/><Doorman/></Object>
        <Object name="Guest"><RigidBody isKinematic="true"/><Doorman/>
            <Object name="Head" position="1.4 0 0"><SphereCollider/></Object>
            <Object name="Foot" position="1.2 1.2 0"><CapsuleCollider height="1"/></Object>
        </Object>)");
    Doorman& door = Find<Doorman>("Door");
    // Head is 1.4 from the centre, within the radii's sum of 1.5, while Foot is about 1.7 away.
    // Guest hears of the Door once, although that has two colliders.
    EXPECT_THAT(door.Watch(), ElementsAre("+Head"));
    EXPECT_THAT(Find<Doorman>("Guest").calls, ElementsAre("+Door"));
    // Moves Head to a distance of about 1.84 and Foot to 1.2, so they change roles.
    Find("Guest").SetPosition({0, -1.2f, 0});
    EXPECT_THAT(door.Watch(), ElementsAre("-Head", "+Foot"));
    EXPECT_THAT(door.Watch(), IsEmpty());
    Find("Foot").SetActive(false);
    EXPECT_THAT(door.Watch(), ElementsAre("-Foot"));
    door.destroysGuests = true;
    Find("Foot").SetActive(true);
    // Foot is destroyed while its entry is being reported, and no exit follows.
    EXPECT_THAT(door.Watch(), ElementsAre("+Foot"));
}

TEST(Physics, ABodyFallsEvenlyRestsAndWakesWhenItsSupportGoes) {
    // The parent's scale of 2 makes the crate's box 1 wide and lifts its centre by 0.5, so the
    // crate's own position is at the underside of the box. It rests at 2.5, the shelf's top, and
    // later at 0. Ghost ignores the floor's layer and falls through.
    LoadScene(floor + R"(
        <Object name="Shelf" position="0 2 0"><BoxCollider size="4 1 4"/></Object>
        <Object position="0 4 0" scale="2"><Object name="Crate"><RigidBody isKinematic="true"/>
            <Object position="0 0.25 0"><BoxCollider size="0.5"/></Object></Object></Object>
        <Object name="Ghost" position="9 1 0"><RigidBody ignoredLayers="0, 5"/><SphereCollider/></Object>)");
    SceneObject& crate = Find("Crate");
    Seconds(1);
    EXPECT_EQ(crate.Position().y, 4);
    EXPECT_LT(Find("Ghost").Position().y, -2);
    Find("Ghost").Destroy();

    Find<RigidBody>("Crate").isKinematic = false;
    Frames(3);
    // The crate must move in every single frame, not stand still in some and jump in others.
    for (int frame = 0; frame < 12; ++frame) {
        const float before = crate.Position().y;
        Frames();
        EXPECT_LT(crate.Position().y, before);
    }
    Seconds(4);
    EXPECT_THAT(crate.Position(), About({0, 2.5f, 0}, 0.05f));
    EXPECT_EQ(CountAllocations([] { Frames(10); }), 0);

    // A resting body must start to fall again when the collider below it goes.
    Find<Collider>("Shelf").Destroy();
    Seconds(4);
    EXPECT_NEAR(crate.Position().y, 0, 0.05);
    // Placing the object by hand moves its body along, which then falls about 5 in the next
    // second.
    crate.SetPosition({7, 60, 0});
    Seconds(1);
    EXPECT_THAT(crate.Position(), About({7, 55, 0}, 0.3f));
    Find<RigidBody>("Crate").Destroy();
    Frames();
    const Vec3 left = crate.Position();
    Seconds(1);
    EXPECT_EQ(crate.Position(), left);
}

TEST(Physics, VelocitiesImpulsesAndTorqueAct) {
    LoadScene(R"(<Object name="Die"><RigidBody useGravity="false" mass="2" angularDrag="0"/><BoxCollider/></Object>)");
    RigidBody& die = Find<RigidBody>("Die");
    // The die has been still for a while, and the impulse has to move it all the same.
    Seconds(3);
    die.AddImpulse({4, 0, 0});
    die.angularVelocity = {0, pi / 2, 0};
    Seconds(1);
    // An impulse of 4 on mass 2 gives a speed of 2, and a quarter turn in the same second points
    // forward to the right.
    EXPECT_THAT(die.Object().Position(), About({2, 0, 0}, 0.1f));
    EXPECT_THAT(die.Object().Forward(), About(Axis::right, 0.1f));

    die.angularVelocity = {};
    die.AddTorque({0, 0, 50});
    Seconds(0.2);
    // The torque acts for one step of 0.02 and is then used up. A unit cube of mass 2 has an
    // inertia of 1/3, so 50 * 0.02 * 3 gives 3.
    EXPECT_THAT(die.angularVelocity, About({0, 0, 3}, 0.1f));
    die.isKinematic = true;
    Frames(2);
    EXPECT_EQ(die.velocity, Vec3());
}

TEST(Physics, AJointCarriesABodyUntilItIsRemoved) {
    // The anchor on top of Load is pulled to the middle of Hook, so Load hangs at 9 - 0.5 = 8.5.
    // Their boxes overlap there and must not push each other apart. Sign names no other body and
    // is fixed to the world.
    LoadScene(R"(
        <Object name="Hook" position="0 9 0"><RigidBody isKinematic="true"/><BoxCollider/></Object>
        <Object name="Load" position="1 8 0"><RigidBody/><BoxCollider/>
            <FixedJoint connectedBody="@Hook" anchor="0 0.5 0" autoConfigureConnectedAnchor="false"/></Object>
        <Object name="Sign" position="-9 3 0"><RigidBody/><FixedJoint/></Object>)");
    Seconds(5);
    EXPECT_THAT(Find("Load").Position(), About({0, 8.5f, 0}));
    Find("Hook").SetPosition({3, 9, 0});
    Seconds(5);
    EXPECT_THAT(Find("Load").Position(), About({3, 8.5f, 0}));
    // With the body at its other end gone, the joint no longer holds Load, while Sign stays until
    // its own joint is removed.
    Find("Hook").Destroy();
    Seconds(1);
    EXPECT_LT(Find("Load").Position().y, 5);
    EXPECT_THAT(Find("Sign").Position(), About({-9, 3, 0}));
    Find<FixedJoint>("Sign").Destroy();
    Seconds(1);
    EXPECT_LT(Find("Sign").Position().y, 0);
}

TEST(Physics, ScatteredPiecesLandOnTheFloorAlikeEachTime) {
    const auto scatter = [] {
        LoadScene(floor + R"xml(<Repeat count="12" index="i">
            <Object position="${cos(i * 30)} 3 ${sin(i * 30)}" scale="0.4">
                <MeshRenderer mesh="Cone"/><ConvexCollider/><RigidBody angularDrag="0.9"/></Object></Repeat>)xml");
        const auto pieces = Scenes::FindComponents<RigidBody>();
        for (const auto& piece : pieces) {
            // Throws the pieces inward and down at 36, which is 0.72 in one step, so the floor has
            // to stop fast bodies too.
            piece->velocity = piece->Object().Position() * Vec3(-3, -12, -3);
            piece->angularVelocity = piece->Object().Position();
        }
        // Steps physics directly, so the result does not depend on the length of frames.
        for (int step = 0; step < 200; ++step) Physics::Step(0.02f);
        std::vector<Vec3> places;
        for (const auto& piece : pieces) places.push_back(piece->Object().Position());
        // Empties the world and steps once, so that the second run does not start with pieces of
        // the first.
        LoadScene("");
        Physics::Step(0.02f);
        return places;
    };
    const std::vector<Vec3> places = scatter();
    for (const Vec3& place : places) EXPECT_NEAR(place.y, 0.3, 0.3);
    // Compared without tolerance: the same start must give exactly the same numbers.
    EXPECT_TRUE(places == scatter());
}

}  // namespace
}  // namespace sw

/*
 * Tests the character controller in small scenes: falling, landing, sliding along a wall and
 * setting off triggers. Walker calls SimpleMove in each frame, so a test steers by setting `walk`
 * and letting time pass. Move is called directly where one large step is wanted.
 */
#include "engine/physics/character_controller.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::ElementsAre;

const std::string ground = R"(<Object name="Floor" position="0 -0.5 0"><BoxCollider size="100 1 100"/></Object>)";

struct Walker : Component {
    void OnFrame() override { Find<CharacterController>("Walker").SimpleMove(walk); }
    Vec3 walk;
};

TEST(CharacterController, FallsLandsAndSlidesAlongAWall) {
    TypeRegistry::Global().Add<Walker>();
    // The Hitbox sphere hangs on the walker and reaches 2 below its feet. Landing at y = 0 shows
    // that the controller is not held up by its own children's colliders.
    LoadScene(ground + R"(
        <Object name="Wall" position="3 1 0" rotation="0 45 0"><BoxCollider size="1 2 10"/></Object>
        <Object name="Walker" position="0 3 0"><CharacterController center="0 1 0"/><Walker/>
            <Object name="Hitbox"><SphereCollider radius="2"/></Object>
        </Object>)");
    CharacterController& walker = Find<CharacterController>("Walker");
    Frames(5);
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_LT(walker.Velocity().y, -0.5f);
    Seconds(2);
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_NEAR(walker.Object().Position().y, 0, 0.02);
    EXPECT_NEAR(glm::length(walker.Velocity()), 0, 0.6);

    // The wall turns it aside: it goes on along the wall, and never through it.
    Find<Walker>("Walker").walk = {4, 0, 0};
    Seconds(1);
    // Its axis keeps the radius from the wall's face, which lies along x - z = 3 - 0.5 * sqrt(2).
    const float closest = 3 - std::sqrt(2.0f);
    // A distance d from the slanted wall changes x - z by d * sqrt(2), so the radius of 0.5 takes
    // off another 0.5 * sqrt(2), leaving about 1.59.
    const Vec3 at = walker.Object().Position();
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_NEAR(at.y, 0, 0.02);
    EXPECT_NEAR(at.x - at.z, closest, 0.05);
    EXPECT_GT(at.z, 1);
    // Just the part of the speed along the wall is left: 4 * cos(45°), about 2.83.
    EXPECT_NEAR(glm::length(walker.Velocity()), 4 * std::sqrt(0.5f), 0.3);

    // Moved by hand at once, it does not pass through either.
    Find<Walker>("Walker").walk = {};
    walker.Object().SetPosition({0, 0, 0});
    // A single call of 10 would end far beyond the wall, so the move has to stop at what lies
    // between.
    walker.Move({10, 0, 0});
    EXPECT_LT(walker.Object().Position().x - walker.Object().Position().z, closest + 0.05f);
}

// Records entries as "+name" and exits as "-name", in the order of the calls.
struct Doorman : Component, IColliderListener {
    void OnColliderEnter(Ref<Collider> other) override { calls.push_back("+" + other->Object().name); }
    void OnColliderExit(Ref<Collider> other) override { calls.push_back("-" + other->Object().name); }
    std::vector<std::string> calls;
};

TEST(CharacterController, MeetsTheTriggersOfKinematicBodies) {
    TypeRegistry::Global().Add<Doorman>();
    LoadScene(R"(
        <Object name="Gate" position="0 1 0"><RigidBody isKinematic="true"/><Doorman/>
            <SphereCollider radius="1" isTrigger="true"/></Object>
        <Object name="Walker" position="0.5 0 0"><CharacterController center="0 1 0"/></Object>)");
    Frames(3);
    EXPECT_THAT(Find<Doorman>("Gate").calls, ElementsAre("+Walker"));
    // Takes the controller from x = 0.5 to 5.5, well clear of the sphere of radius 1. The frames
    // after it give physics time to report the exit.
    Find<CharacterController>("Walker").Move({5, 0, 0});
    Frames(3);
    EXPECT_THAT(Find<Doorman>("Gate").calls, ElementsAre("+Walker", "-Walker"));
}

}  // namespace
}  // namespace sw

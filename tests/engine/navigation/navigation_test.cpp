/*
 * Tests walking on a grid built from the scene's colliders. Each test loads the same arena, then
 * asks the grid directly or sends the Runner's agent somewhere and watches its path, place and
 * velocity. Queries and SetDestination answer at once, while the walking itself needs frames to
 * run.
 */
#include <gmock/gmock.h>

#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/physics/collider.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;

// A floor of 20 x 20 with a wall across the middle that leaves a gap at x > 6, and a closed pen in one corner.
const std::string arena = R"(
    <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>
    <Object name="Wall" position="-2 1 0"><BoxCollider size="16 2 1"/></Object>
    <Object name="Pen" position="-8 0 -8">
        <Object position="0 1 -1.5"><BoxCollider size="4 2 0.5"/></Object>
        <Object position="0 1 1.5"><BoxCollider size="4 2 0.5"/></Object>
        <Object position="-1.5 1 0"><BoxCollider size="0.5 2 4"/></Object>
        <Object position="1.5 1 0"><BoxCollider size="0.5 2 4"/></Object>
    </Object>
    <Object name="Runner" position="0 0 -5"><NavigationAgent speed="4" radius="0.5"/></Object>)";

TEST(Navigation, TheGridKeepsItsDistanceFromObstacles) {
    LoadScene(arena);
    const NavigationGrid& grid = NavigationGrid::Current();
    EXPECT_TRUE(grid.Contains({0, 0, -5}, 0.5f));
    // A point a little above the floor still counts as on it, while one 2 above does not.
    EXPECT_TRUE(grid.Contains({0, 0.3f, -5}, 0.5f));
    EXPECT_FALSE(grid.Contains({0, 2, -5}, 0.5f));
    EXPECT_FALSE(grid.Contains({0, 0, 0}, 0.5f));
    // The wall's face is at z = 0.5 and the radius adds 0.5, so centres nearer than z = 1 are
    // refused: 0.8 fails and 1.3 passes.
    EXPECT_FALSE(grid.Contains({0, 0, 0.8f}, 0.5f));
    EXPECT_TRUE(grid.Contains({0, 0, 1.3f}, 0.5f));
    EXPECT_FALSE(grid.Contains({30, 0, 0}, 0));
    // The floor ends at x = 10, and its edge keeps the radius away just as a wall does.
    EXPECT_FALSE(grid.Contains({9.9f, 0, 5}, 0.5f));
    // The height is that of the ground below the point, whatever the point's own y. Off the floor
    // there is no value at all.
    EXPECT_EQ(grid.GroundHeight({3, 5, 3}), 0);
    EXPECT_FALSE(grid.GroundHeight({3, 5, 30}));
    const auto nearest = grid.NearestPoint({0, 0, 0}, 0.5f, 2);
    ASSERT_TRUE(nearest);
    EXPECT_GT(std::abs(nearest->z), 0.9f);
    EXPECT_LT(std::abs(nearest->z), 1.4f);
    // From the middle of the wall the nearest free place is about 1 away, so a search of 0.5 finds
    // nothing.
    EXPECT_FALSE(grid.NearestPoint({0, 0, 0}, 0.5f, 0.5f));
}

TEST(Navigation, AnAgentGoesRoundTheWallAndStopsAtItsDestination) {
    LoadScene(arena);
    NavigationAgent& runner = Find<NavigationAgent>("Runner");
    ASSERT_TRUE(runner.IsOnNavMesh());
    ASSERT_TRUE(runner.SetDestination({0, 0, 5}));
    EXPECT_TRUE(runner.HasPath());
    // Straight through would be 10; round the end of the wall, at x = 6, at least 17.2.
    EXPECT_GT(runner.RemainingDistance(), 17.2f);
    // The upper bound leaves some room for a path that is not quite the shortest, but not for a
    // detour along the grid's rows.
    EXPECT_LT(runner.RemainingDistance(), 18.5f);
    float farthestX = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            farthestX = std::max(farthestX, runner.Object().Position().x);
            EXPECT_TRUE(runner.IsOnNavMesh());
            return !runner.HasPath();
        },
        10));
    EXPECT_GT(farthestX, 6.4f);
    EXPECT_LT(glm::distance(runner.Object().Position(), Vec3(0, 0, 5)), 0.01f);
    Frames(1);
    EXPECT_EQ(runner.Velocity(), Vec3());
    // The last stretch, from about (6.5, 1) to (0, 5), has a direction of about -0.85 in x. Nearly
    // -1 would mean that the agent arrived along x alone.
    EXPECT_GT(runner.Object().Forward().x, -0.99f);

    // Moving, it walks at its speed.
    ASSERT_TRUE(runner.SetDestination({0, 0, 9}));
    Frames(2);
    EXPECT_NEAR(glm::length(runner.Velocity()), 4, 0.01);
    runner.ResetPath();
    Frames(1);
    EXPECT_EQ(runner.Velocity(), Vec3());
}

TEST(Navigation, UnreachableOrOffGridPlacesFail) {
    LoadScene(arena);
    NavigationAgent& runner = Find<NavigationAgent>("Runner");
    // The floor inside the pen is walkable, but its four walls leave no way in.
    EXPECT_FALSE(runner.SetDestination({-8, 0, -8}));
    EXPECT_FALSE(runner.SetDestination({40, 0, 0}));
    EXPECT_FALSE(runner.HasPath());
    EXPECT_TRUE(runner.SetDestination({5, 0, -5}));

    // A failed warp changes neither the place nor the path. A successful one puts the agent on the
    // ground, here from y = 0.2 to 0, and drops the path.
    EXPECT_FALSE(runner.Warp({40, 0, 0}));
    EXPECT_EQ(runner.Object().Position(), Vec3(0, 0, -5));
    EXPECT_TRUE(runner.HasPath());
    EXPECT_TRUE(runner.Warp({-8, 0.2f, -8}));
    EXPECT_EQ(runner.Object().Position(), Vec3(-8, 0, -8));
    EXPECT_FALSE(runner.HasPath());
    // Now the agent is inside the pen, from which there is no way out.
    EXPECT_FALSE(runner.SetDestination({5, 0, -5}));

    runner.Object().SetPosition({0, 3, 0});
    EXPECT_FALSE(runner.IsOnNavMesh());
    EXPECT_FALSE(runner.SetDestination({5, 0, -5}));
}

TEST(Navigation, ANewObstacleChangesTheWay) {
    LoadScene(arena);
    NavigationAgent& runner = Find<NavigationAgent>("Runner");
    ASSERT_TRUE(runner.SetDestination({0, 0, 5}));
    const Ref<SceneObject> gate = SceneObject::Create("Gate");
    // The gate covers x from 6 to 10 and so closes the gap. No frame runs before the next call, so
    // the grid has to notice changed colliders by itself.
    gate->SetPosition({8, 1, 0});
    gate->AddComponent<BoxCollider>()->size = {4, 2, 1};
    EXPECT_FALSE(runner.SetDestination({0, 0, 5}));
    gate->SetActive(false);
    EXPECT_TRUE(runner.SetDestination({0, 0, 5}));
}

}  // namespace
}  // namespace sw

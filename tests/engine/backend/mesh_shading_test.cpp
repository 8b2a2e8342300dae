/*
 * Checks the choices made before meshes are drawn: which point lamps reach some bounds, what
 * bounds a set of copies fills, and which shader features the copies call for. Each is a plain
 * calculation on small hand-made values, so neither an engine nor a graphics context is needed.
 */
#include "engine/backend/mesh_shading.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

Lighting TwoLamps() {
    Lighting lighting;
    lighting.pointCount = 2;
    // At x = -10 with range 4, and at x = 10 with range 2.
    lighting.pointPlaces = {Vec4(-10, 0, 0, 0.25f), Vec4(10, 0, 0, 0.5f)};
    // Red and green tell the lamps apart in the results below.
    lighting.pointColors = {Vec3(1, 0, 0), Vec3(0, 1, 0)};
    return lighting;
}

TEST(LightsReaching, KeepsInOrderOnlyTheLampsWhoseRangeMeetsTheBounds) {
    struct Case {
        Bounds bounds;
        std::vector<Vec3> colors;
    };
    // What counts is the distance from a lamp to the nearest point of the box. For the red lamp
    // with range 4, the corner (-9, 3, 3) is sqrt(19) = 4.36 away and out of reach, while (-9, 1,
    // 1) is 1.73 away. The box ending at x = 7.95 misses the green lamp by 0.05.
    const std::vector<Case> cases{
        {{Vec3(-1), Vec3(1)}, {}},
        {{Vec3(-7, -1, -1), Vec3(-5, 1, 1)}, {{1, 0, 0}}},
        // A corner within range though the centre is not.
        {{Vec3(-9, 3, 3), Vec3(-8, 9, 9)}, {}},
        {{Vec3(-9, 1, 1), Vec3(-8, 9, 9)}, {{1, 0, 0}}},
        {{Vec3(-12, -1, -1), Vec3(12, 1, 1)}, {{1, 0, 0}, {0, 1, 0}}},
        {{Vec3(8.5f, -1, -1), Vec3(20, 1, 1)}, {{0, 1, 0}}},
        {{Vec3(7.9f, -1, -1), Vec3(7.95f, 1, 1)}, {}},
        // Inside the bounds.
        {{Vec3(9), Vec3(11)}, {}},
        {{Vec3(9, -1, -1), Vec3(11, 1, 1)}, {{0, 1, 0}}},
    };
    for (const auto& [bounds, colors] : cases) {
        const Lighting kept = LightsReaching(TwoLamps(), bounds);
        ASSERT_EQ(kept.pointCount, std::ssize(colors)) << testing::PrintToString(bounds.min);
        for (int i = 0; i < kept.pointCount; ++i) {
            EXPECT_EQ(kept.pointColors[i], colors[i]);
            // Place and colour must move together when lamps before them are dropped: green may
            // come first in the result but must keep its own place.
            EXPECT_EQ(kept.pointPlaces[i], TwoLamps().pointPlaces[colors[i].x > 0 ? 0 : 1]);
        }
        EXPECT_EQ(kept.sun, TwoLamps().sun);
    }
}

TEST(BoundsOfCopies, CoversEveryCopyTurnedScaledAndMoved) {
    const Bounds unit{Vec3(-1), Vec3(1)};
    MeshInstance moved;
    // Doubles y and moves by 5 along x, so the unit box fills x 4 to 6 and y -2 to 2.
    moved.matrixRows = {Vec4(1, 0, 0, 5), Vec4(0, 2, 0, 0), Vec4(0, 0, 1, 0)};
    // Turned a quarter about z.
    MeshInstance turned;
    // New x is -3y, from -3 to 3, and new y is x - 4, from -5 to -3. Together with the first copy
    // this gives the corners expected below.
    turned.matrixRows = {Vec4(0, -3, 0, 0), Vec4(1, 0, 0, -4), Vec4(0, 0, 1, 0)};
    const std::array copies{moved, turned};
    const Bounds bounds = BoundsOfCopies(unit, copies);
    EXPECT_EQ(bounds.min, Vec3(-3, -5, -1));
    EXPECT_EQ(bounds.max, Vec3(6, 2, 1));
}

TEST(MeshShading, NeedsWhatAnyCopyNeedsAndNothingOfUnlitCopies) {
    const MeshInstance plain{.gloss = 0};
    const MeshInstance metal{.rim = Vec3(0.1f), .gloss = 0.5f, .metal = 1};
    const MeshInstance glowing{.emission = Vec3(0, 0.2f, 0), .rim = Vec3(1), .unlit = 1, .metal = 1, .soft = 1};
    const auto of = [](std::initializer_list<MeshInstance> copies, MeshState state = {}) {
        return MeshShading::Of(state, std::span(copies.begin(), copies.size()));
    };
    EXPECT_EQ(of({plain}), (MeshShading{.lit = true, .oneCopy = true}));
    EXPECT_EQ(of({plain, metal}), (MeshShading{.lit = true, .metal = true, .rim = true}));
    // With unlit copies alone, metal and rim are not asked for although the copy sets them, and
    // `unlit` stays off too: it marks a mixture with lit copies.
    EXPECT_EQ(of({glowing}), (MeshShading{.soft = true, .oneCopy = true}));
    EXPECT_EQ(of({plain, glowing}, {.clipped = true}),
              (MeshShading{.clipped = true, .lit = true, .unlit = true, .metal = true, .rim = true, .soft = true}));
    // `POINTS` is defined even when it is zero, the features only when they are on. A second copy
    // removes nothing but `ONE_COPY`.
    EXPECT_EQ(of({metal}).Defines(), "#define POINTS 0\n#define LIT\n#define METAL\n#define RIM\n#define ONE_COPY\n");
    EXPECT_EQ(of({metal, metal}).Defines(), "#define POINTS 0\n#define LIT\n#define METAL\n#define RIM\n");
}

}  // namespace
}  // namespace sw

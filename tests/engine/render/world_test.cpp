/*
 * Draws small scenes through the engine and compares pixels, draw calls and the choice to draw at
 * all. LoadStage sets up a screen of 100 x 100 with a camera that shows ten units, so one unit is
 * ten pixels; At and ExpectPicture turn places in the world into samples of a capture.
 * Graphics::Capture gives a picture on request, while Graphics::DrawChangedFrame draws only if
 * something differs from the last frame shown and tells whether it did. Changes to objects are
 * followed by test::Frames before the next drawing is judged in those tests. Screen, device and
 * atlas are shared, so the order of drawing, reading back and counting matters.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/backend/graphics_device.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh/surface.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "support/engine/held_workers.h"
#include "support/engine/screenshot.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Find;

/// Seen by a camera that shows -5..5 on both axes.
void LoadStage(const std::string& objects) {
    // Height and width must be equal for the camera to show -5..5 on both axes. The asset is
    // written before the scene is loaded because the scenes name it.
    Screen::Set({100, 100});
    test::StartEngine();
    test::WriteAsset("white.svg", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#fff"/></svg>)");
    test::LoadScene(R"(<Assets><Material name="flat" unlit="true"/></Assets>
        <Object name="Camera" position="0 0 -10">
            <Camera main="true" orthographic="true" background="#000080" layerMask="1"/></Object>)" +
                    objects);
}

// For the 100 x 100 stage alone: the place (-3, 3) is pixel (20, 80).
Color32 At(const Bitmap& picture, Vec2 place) {
    const Size2 pixel = (place + 5.0f) * 10.0f;
    return picture.At(pixel.x, pixel.y);
}

// Each call captures anew, so counts of draw calls read after it belong to that capture.
void ExpectPicture(std::initializer_list<std::pair<Vec2, Color>> samples) {
    const Bitmap picture = Graphics::Capture();
    for (const auto& [place, color] : samples) {
        const Color32 pixel = At(picture, place);
        EXPECT_TRUE(test::IsNear(pixel, color))
            << place.x << ", " << place.y << " is " << testing::PrintToString(pixel);
    }
}

// Has to match the camera's background in LoadStage.
constexpr Color background = Color::Hex(0x000080);

TEST(World, SortsSolidsByDepthAndBlendsByOrder) {
    // The camera stands at z = -10, so a smaller z is nearer. The box at z = 0 hides the green one
    // at z = 3, and the sprite at z = 9 stays behind both boxes despite its high order. Among
    // sprites the order decides: the red one at z = 5 is drawn over the green one at z = 0. The
    // box on layer 1 is outside the camera's mask.
    LoadStage(R"(
        <Object position="-3 3 0" scale="2"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Object position="-2 3 3" scale="3"><MeshRenderer mesh="Box" material="#flat" color="#00ff00"/></Object>
        <Object position="-3 3 9"><SpriteRenderer sprite="white" sortingOrder="9"/></Object>
        <Object position="3 3 0" layer="1"><MeshRenderer mesh="Box"/></Object>
        <Object position="3 -3 5"><SpriteRenderer sprite="white" color="#ff0000" sortingOrder="1"/></Object>
        <Object position="3 -3 0"><SpriteRenderer sprite="white" color="#00ff00" size="3"/></Object>
        <Object position="-3 -3 0" rotation="0 90 0"><SpriteRenderer sprite="white" color="#ff0000" billboard="true" additive="true"/></Object>
        <Ui size="8"><Canvas space="World"/><Text text="I" font="Display" size="4" bold="true"/></Ui>)");
    ExpectPicture({{{-3, 3}, Colors::red},
                   {{-1, 3}, Colors::green},
                   {{3, 3}, background},
                   {{3, -3}, Colors::red},
                   {{4, -4}, Colors::green},
                   {{-3, -3}, {1, 0, 0.5f}},
                   {{0, 0}, Colors::white}});
    // The two boxes are few enough to be drawn one by one; the art and the text share one call.
    EXPECT_EQ(Graphics::DrawCalls(), 3);
}

TEST(World, AnEmptySubMeshCostsNoDrawCall) {
    // The box goes into the second submesh and leaves the first one empty.
    LoadStage(R"(<Assets><Mesh name="second"><shapes><Box subMesh="1" size="4 4 4"/></shapes></Mesh></Assets>
        <Object><MeshRenderer mesh="#second" material="#flat" color="#ff0000"/></Object>)");
    ExpectPicture({{{0, 0}, Colors::red}, {{4, 4}, background}});
    EXPECT_EQ(Graphics::DrawCalls(), 1);
}

/// Meshes are drawn through a viewport many times the screen's size: what reaches far past its edges still ends where
/// it should, on a screen that is not square.
TEST(World, WhatReachesFarPastTheScreenEndsWhereItShould) {
    // The edges that matter are computed from centre and half size: the red box ends at -29.85 +
    // 30.15 = 0.3, the green one at -29.35 + 30.65 = 1.3. Their other ends lie some 60 units away.
    LoadStage(R"(
        <Object position="-29.85 0 0" scale="60.3 120 1"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Object position="0 -29.35 1" scale="120 61.3 1"><MeshRenderer mesh="Box" material="#flat" color="#00ff00"/></Object>)");
    Screen::Set({100, 140});
    test::Frames();
    const Bitmap picture = Graphics::Capture();
    ASSERT_EQ(picture.size, Size2(100, 140));
    // The width stays: -5..5 across, and 14 units up.
    const struct {
        Vec2 place;
        Color color;
    } samples[] = {
        {{-1, 4}, Colors::red},       {{0, 5}, Colors::red}, {{0.6f, 5}, background},
        {{2, 0.5f}, Colors::green},   {{2, 3}, background},  {{4.8f, -6.8f}, Colors::green},
        {{-4.8f, 6.8f}, Colors::red},
    };
    for (const auto& [place, color] : samples) {
        // The screen is 140 high here, so the middle is 7 units up and At, made for the square
        // stage, would miss.
        const Color32 pixel = picture.At(static_cast<int>((place.x + 5) * 10), static_cast<int>((place.y + 7) * 10));
        EXPECT_TRUE(test::IsNear(pixel, color))
            << place.x << ", " << place.y << " is " << testing::PrintToString(pixel);
    }
}

TEST(World, LightsTheSideThatFacesTheLightAndSmoothsEdges) {
    // Turned by 90 degrees, the directional light shines towards +x and lights the left side in
    // red. The green light hangs above, and without ambient light the sides turned away stay
    // black.
    LoadStage(
        R"(<Object rotation="0 90 0"><Light kind="Directional" color="#ff0000"/><Light kind="Ambient" intensity="0"/></Object>
        <Object position="0 6 -2"><Light color="#00ff00" range="8" intensity="2"/></Object>
        <Object scale="8"><MeshRenderer mesh="Sphere"><materials><Material gloss="0" rim="0 0 0 0"/></materials></MeshRenderer></Object>)");
    const Bitmap picture = Graphics::Capture();
    EXPECT_GT(At(picture, {-3, 0}).r, 200);
    EXPECT_LT(At(picture, {3, 0}).r, 10);
    EXPECT_GT(At(picture, {0, 3}).g, 150);
    EXPECT_LT(At(picture, {0, -3}).g, 10);
    // The background has 128 of blue and the sphere is lit by red and green alone, so a blue in
    // between marks a smoothed edge pixel.
    EXPECT_GT(std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.b > 20 && pixel.b < 108; }), 50);
}

/// A draw's shader leaves out what none of its copies needs, and the point lights that reach none of them; a draw of
/// a few copies draws each alone, with its values as uniforms rather than read for every vertex. A copy looks the same
/// alone as it does among many copies that need all of it.
TEST(World, ACopyLooksTheSameWhateverItsDrawCallSharesWith) {
    // Nine spheres of metal and nine additive ones, small and near the top, give the named copies
    // something to share their draws with.
    std::string crowd;
    for (int i = -4; i <= 4; ++i) {
        crowd += fmt::format(
            R"(<Object position="{} 4.4 0" scale="0.6"><MeshRenderer mesh="Sphere" material="#chrome"/></Object>
            <Object position="{} 3.2 0" scale="0.6"><MeshRenderer mesh="Sphere" material="#halo"/></Object>)",
            i, i);
    }
    LoadStage(R"(<Assets><Material name="paint" color="#4a4f9e" gloss="0.55" rim="#b8c8ff70"/>
            <Material name="chrome" metal="1" gloss="0.8" emission="#203000" rim="#ffffffa0"/>
            <Material name="halo" color="#80ff40" unlit="true" additive="true" soft="true"/></Assets>
        <Object rotation="38 28 0"><Light kind="Directional" color="#fff2dc" intensity="0.62"/></Object>
        <Object position="3 0 -2"><Light color="#00ffff" range="3" intensity="2"/></Object>
        <Object name="Seen" position="-3 0 0" scale="3"><MeshRenderer mesh="Sphere" material="#paint"/></Object>
        <Object name="Metal" position="3 0 0" scale="3"><MeshRenderer mesh="Sphere" material="#chrome"/></Object>
        <Object name="Unlit" position="3 -3.5 0" scale="2"><MeshRenderer mesh="Sphere" material="#flat"/></Object>
        <Object name="Halo" position="-3 -3.5 0" scale="2"><MeshRenderer mesh="Sphere" material="#halo"/></Object>
        <Object name="Crowd">)" +
              crowd + "</Object>");
    const Bitmap shared = Graphics::Capture();
    // Twenty-two spheres in two calls: this shows that the copies really were drawn together, or
    // the comparison below would prove nothing.
    EXPECT_EQ(Graphics::DrawCalls(), 2);
    const std::vector<std::pair<std::string, Rect>> copies{{"Seen", {{0, 30}, {40, 70}}},
                                                           {"Metal", {{62, 38}, {98, 64}}},
                                                           {"Unlit", {{66, 8}, {94, 28}}},
                                                           {"Halo", {{6, 8}, {34, 28}}}};
    for (const auto& [name, area] : copies) {
        // One copy is left active in each round, so it is drawn with neither the crowd nor the
        // other three.
        for (const auto& [other, _] : copies) Find(other).SetActive(other == name);
        Find("Crowd").SetActive(false);
        const Bitmap alone = Graphics::Capture();
        for (int y = static_cast<int>(area.min.y); y < area.max.y; ++y) {
            for (int x = static_cast<int>(area.min.x); x < area.max.x; ++x) {
                ASSERT_EQ(shared.At(x, y), alone.At(x, y)) << name << " at " << x << ", " << y;
            }
        }
        // These pixels are the middle crowd spheres at (0, 4.4) and (0, 3.2). They must differ, or
        // the crowd was still there.
        EXPECT_NE(shared.At(50, 94), alone.At(50, 94));
        EXPECT_NE(shared.At(50, 82), alone.At(50, 82));
    }
}

TEST(World, AnOwnMaterialChangesOneRendererOnly) {
    LoadStage(R"(<Object name="A" position="-2 0 0"><MeshRenderer mesh="Box" material="#flat" color="#000000"/></Object>
        <Object position="2 0 0"><MeshRenderer mesh="Box" material="#flat" color="#000000"/></Object>)");
    Renderer& renderer = Find<Renderer>("A");
    // Both boxes name the same material. Changing it through one renderer must give that renderer
    // its own copy and leave the other box black.
    renderer.OwnMaterial().SetColor("_EmissionColor", Colors::red);
    ExpectPicture({{{-2, 0}, Colors::red}, {{2, 0}, Colors::black}});
    renderer.OwnMaterial().EnableKeyword("_EMISSION", false);
    ExpectPicture({{{-2, 0}, Colors::black}});
    // A property that holds a colour refuses a plain number.
    EXPECT_THROW(renderer.OwnMaterial().SetFloat("_Color", 1), ArgumentError);
}

TEST(World, TubesLinesAndSpritesShowTheirShare) {
    LoadStage(R"(<Object name="Wire" position="0 3 0"><Spline points="-4 0 0, -2 0 0, 4 0 0"/>
            <TubeRenderer radius="0.5" material="#flat"/></Object>
        <Object name="Line"><LineRenderer points="-4 0 0, -3 0 0, 4 0 0" width="0.6"/></Object>
        <Object name="Cracks" position="0 -3 0"><SpriteRenderer sprite="white" size="3"/></Object>)");
    // The share is measured along the length: 0.75 of 8 units from -4 is 2. Counted by points, it
    // would be halfway through the second part, at 1.
    EXPECT_NEAR(Find<Spline>("Wire").PositionAt(0.75f).x, 2, 0.01);
    // The tube is now shown up to x = 2, so 1.7 is white and 2.3 is not. The line with 0.5 of its
    // 8 units ends at 0.
    Find<Renderer>("Wire").OwnMaterial().SetFloat("_Clip", 0.75f);
    Find<Renderer>("Line").OwnMaterial().SetFloat("_Clip", 0.5f);
    // The sprite reaches 1.5 from its centre; at this value the centre is still there and 1.2 to
    // the side is gone.
    Find<Renderer>("Cracks").OwnMaterial().SetFloat("_FullGlowDissolveFade", 0.4f);
    ExpectPicture({{{1.7f, 3}, Colors::white},
                   {{2.3f, 3}, background},
                   {{-0.2f, 0}, Colors::white},
                   {{0.6f, 0}, background},
                   {{0, -3}, Colors::white},
                   {{1.2f, -3}, background}});
}

TEST(World, ACanvasStandsAmongTheMeshes) {
    // At a scale of 0.01, the image 300 to the right is 3 units away, and the quarter turn puts it
    // above the centre, at (0, 3). The box at z = -2 stands before the canvas and covers its
    // corner at (0.75, 3.75).
    LoadStage(R"(<Ui size="400 400" scale="0.01" rotation="0 0 90"><Canvas space="World"/>
            <Ui size="200 200" at="300 0"><Image color="#ff0000"/></Ui></Ui>
        <Object position="1 4 -2"><MeshRenderer mesh="Box" material="#flat"/></Object>)");
    test::Frames();
    ExpectPicture({{{0, 3}, Colors::red}, {{3, 0}, background}, {{0.75f, 3.75f}, Colors::white}});
    const Mat4 toScreen = Scenes::FindComponent<Canvas>()->WorldToScreen();
    // The canvas's matrix leads from the world to pixels: (0, 3) is (50, 80).
    EXPECT_LT(glm::distance(Vec2(toScreen * Vec4(0, 3, 0, 1)), Vec2(50, 80)), 0.01f);
}

/// A disc facing the camera: kept small, it gets seven segments, and made ten times as large it is round again at
/// once, as it is, and later with as many segments as that size needs.
TEST(World, RoundThingsFollowTheirSizeOnScreen) {
    LoadStage(R"(<Object name="Disc" rotation="90 0 0" scale="0.8">
        <MeshRenderer mesh="Cylinder" material="#flat" color="#ff0000"/></Object>)");
    // The large disc has a radius of 4. Seven segments would reach only 4 * cos(pi / 7) = 3.6
    // between two corners, so a point at 3.8 is red only if the disc is rounder than that.
    const Vec2 betweenCorners = 3.8f * Vec2(std::cos(pi / 7), std::sin(pi / 7));
    // Sampled at once and again after 30 frames, so that both the first mesh and the settled one
    // are checked.
    for (int settled = 0; settled < 2; ++settled) {
        ExpectPicture({{{0, 0}, Colors::red}, {{0, 0.6f}, background}});
        test::Frames(30);
    }
    Find("Disc").SetLocalScale(Vec3(8));
    for (int settled = 0; settled < 2; ++settled) {
        ExpectPicture({{betweenCorners, Colors::red}, {{0, 4.2f}, background}});
        test::Frames(30);
    }
}

TEST(World, DrawsWithoutObjectsLastOneFrame) {
    LoadStage(R"(<Object name="Model" active="false"><MeshRenderer mesh="Box" material="#flat"/></Object>)");
    // The object is inactive and only lends its mesh and material to the calls below.
    const MeshRenderer& model = Find<MeshRenderer>("Model");
    std::vector<Mat4> matrices(2000, ComposeMatrix({-3, 0, 0}, {}, Vec3(0.5f)));
    // The negative scale mirrors the box and turns its triangles' winding round. This copy needs a
    // draw of its own, which makes two calls in all.
    matrices.push_back(ComposeMatrix({3, 0, 0}, {}, {-1, 1, 1}));
    Graphics::DrawMeshes({.mesh = model.mesh, .material = model.materials[0]}, matrices);
    ExpectPicture({{{-3, 0}, Colors::white}, {{3, 0}, Colors::white}});
    EXPECT_EQ(Graphics::DrawCalls(), 2);
    // The copies were handed over for one frame and have to be gone after it.
    test::Frames();
    ExpectPicture({{{-3, 0}, background}});
}

/// A ball of radius 1, or its top down to `reach` (a bowl, open below), coloured by the direction of each point.
std::shared_ptr<Mesh> Ball(float reach) {
    Surface surface;
    constexpr int columns = 32;
    constexpr int rows = 16;
    surface.AddGrid(columns, rows, [&](int column, int row) {
        const float down = reach * static_cast<float>(row) / rows;
        const float around = 2 * pi * static_cast<float>(column) / columns;
        // On a ball of radius 1 a point equals its normal, so one vector serves as both.
        const Vec3 normal(std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around));
        return MeshVertex{normal, normal, {}};
    });
    Geometry geometry;
    surface.AppendTo(geometry, 0, Colors::white);
    for (MeshVertex& vertex : geometry.vertices) {
        // Maps each part of the normal from -1..1 to 0..1. The colour then differs from place to
        // place, so a wrongly omitted triangle changes the picture.
        const Vec3 shade = vertex.normal * 0.5f + 0.5f;
        vertex.color = Color32::From({shade.x, shade.y, shade.z, 1});
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

// A copy drawn alone leaves out what of its mesh no pixel needs, and looks as it does among copies that need all of
// it (which are drawn whole, and instanced).
TEST(World, LeavesOutOfADrawOnlyTrianglesThatShowNothing) {
    Screen::Set({160, 160});
    test::StartEngine();
    test::LoadScene(R"(<Assets><Material name="paint" color="#4a4f9e" gloss="0.55" rim="#b8c8ff70"/>
            <Material name="glass" color="#80c0ff80"/><Material name="sheet" twoSided="true"/></Assets>
        <Object position="0 0 -10"><Camera main="true" fieldOfView="60" background="#000080"/></Object>
        <Object rotation="38 28 0"><Light kind="Directional" color="#fff2dc" intensity="0.62"/></Object>
        <Object name="Paint" active="false"><MeshRenderer mesh="Box" material="#paint"/></Object>
        <Object name="Glass" active="false"><MeshRenderer mesh="Box" material="#glass"/></Object>
        <Object name="Sheet" active="false"><MeshRenderer mesh="Box" material="#sheet"/></Object>)");
    // The objects stay inactive, so the scene itself draws nothing and the copies come from
    // DrawMeshes alone.
    const auto material = [](const char* name) { return Find<MeshRenderer>(name).materials[0]; };
    const std::shared_ptr<Mesh> ball = Ball(pi);
    const std::shared_ptr<Mesh> bowl = Ball(pi / 2);
    // Turned so that its opening faces the camera, which is at (0, 0, -10).
    const Quat open = LookRotation(Vec3(0, 2.5f, 10)) * FromEuler({90, 0, 0});
    const Quat turned = FromEuler({30, 40, 0});
    // Where the view's right edge is, at the depth of the copies.
    const float edge = 10 * std::tan(pi / 6);
    // One copy of a mesh with a limit on what may be drawn of it. A limit of 1 means that nothing
    // may be left out.
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        const char* material;
        Mat4 copy;
        /// The share of the mesh's triangles that the copy alone may keep, at most.
        float kept;
        // False for the bowl seen from inside with a one-sided material: its triangles face away,
        // and next to no pixels show.
        bool isSeen = true;
    };
    // The centre at the edge, 10 * tan(30 degrees) = 5.77, puts half the ball out of view.
    // Together with the triangles that face away, at most half may be left; the mirrored copy
    // keeps both sides and so is allowed 0.75.
    const std::vector<Case> cases{
        {"from the front", ball, "Paint", ComposeMatrix({-2.5f, 2.5f, 0}, turned, Vec3(1.5f)), 0.75f},
        {"half out of view", ball, "Paint", ComposeMatrix({edge, 2.5f, 0}, turned, Vec3(1.5f)), 0.5f},
        {"mirrored, half out of view", ball, "Paint", ComposeMatrix({-edge, 2.5f, 0}, turned, {-1.5f, 1.5f, 1.5f}),
         0.75f},
        {"blended", ball, "Glass", ComposeMatrix({0, 2.5f, 0}, turned, Vec3(1.5f)), 0.75f},
        // But for the runs along the rim, which face the eye nearly edge on.
        {"a bowl from inside", bowl, "Paint", ComposeMatrix({0, 2.5f, 0}, open, Vec3(1.5f)), 0.1f, false},
        {"a two-sided bowl from inside", bowl, "Sheet", ComposeMatrix({0, 2.5f, 0}, open, Vec3(1.5f)), 1},
    };
    // Below the copy, and turned every way, so that each triangle faces the camera in one of them.
    std::vector<Mat4> crowd;
    for (const Vec3& turn : {Vec3(0, 0, 0), Vec3(90, 0, 0), Vec3(-90, 0, 0), Vec3(0, 90, 0), Vec3(0, -90, 0),
                             Vec3(0, 180, 0), Vec3(45, 45, 0), Vec3(-45, 135, 0), Vec3(135, 45, 0)}) {
        // The count so far spaces the copies one unit apart, from x = -4 to 4.
        crowd.push_back(ComposeMatrix({-4.0f + std::ssize(crowd), -3.5f, 0}, FromEuler(turn), Vec3(0.45f)));
    }
    for (const auto& [name, mesh, materialName, copy, kept, isSeen] : cases) {
        const std::int64_t whole = std::ssize(mesh->GetGeometry().subMeshes[0]) / 3;
        Graphics::DrawMeshes({.mesh = mesh, .material = material(materialName)}, std::span(&copy, 1));
        const Bitmap alone = Graphics::Capture();
        // Read before the next drawing, which would replace the count.
        const std::int64_t drawn = GraphicsDevice::Shared().MeshTriangles();
        test::Frames();
        // A mirrored copy is drawn with both sides, and shares its draw only with mirrored copies.
        const bool mirrored = glm::determinant(glm::mat3(copy)) < 0;
        // The crowd is mirrored along with the copy, or the two would not share a draw and the
        // copy would again be drawn alone.
        std::vector<Mat4> copies;
        for (const Mat4& other : crowd) copies.push_back(mirrored ? other * glm::scale(Mat4(1), {-1, 1, 1}) : other);
        copies.push_back(copy);
        Graphics::DrawMeshes({.mesh = mesh, .material = material(materialName)}, copies);
        const Bitmap among = Graphics::Capture();
        // Ten copies at the full number of triangles: the shared draw leaves out nothing and can
        // serve as the reference.
        ASSERT_EQ(GraphicsDevice::Shared().MeshTriangles(), std::ssize(copies) * whole) << name;
        test::Frames();
        EXPECT_LE(static_cast<float>(drawn), kept * static_cast<float>(whole)) << name;
        if (kept == 1) EXPECT_EQ(drawn, whole) << name;
        int shown = 0;
        // The copy sits about 2.5 units above the middle and the crowd 3.5 below it, so rows from
        // 90 up show the copy without the crowd.
        for (int y = 90; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                ASSERT_EQ(alone.At(x, y), among.At(x, y)) << name << " at " << x << ", " << y;
                shown += alone.At(x, y) != Color32::From(background);
            }
        }
        // Equal pictures could both be empty by mistake. More than 500 pixels other than the
        // background tell that the copy was there.
        EXPECT_EQ(shown > 500, isSeen) << name << ": " << shown;
    }
}

TEST(World, KeepsItsDepthFromOnePartForTheDriverToTheNext) {
    LoadStage(
        R"(<Assets><Material name="red" unlit="true" color="#ff0000"/><Material name="green" unlit="true" color="#00ff00f0"/></Assets>
        <Object name="Near" active="false"><MeshRenderer mesh="Box" material="#red"/></Object>
        <Object name="Far" active="false"><MeshRenderer mesh="Box" material="#green"/></Object>)");
    const MeshRenderer& near = Find<MeshRenderer>("Near");
    const MeshRenderer& far = Find<MeshRenderer>("Far");
    // Enough boxes in front that the driver is handed them before the one behind, which blends, is drawn.
    const std::vector<Mat4> front(1000, ComposeMatrix({-3, 0, 0}, {}, Vec3(2)));
    // Its front face is at z = 4 - 4.5 = -0.5, behind the front boxes' faces at z = -1. Where they
    // overlap it can lose only if their depth is still known.
    const std::vector<Mat4> behind{ComposeMatrix({0, 0, 4}, {}, Vec3(9))};
    Graphics::DrawMeshes({.mesh = near.mesh, .material = near.materials[0]}, front);
    Graphics::DrawMeshes({.mesh = far.mesh, .material = far.materials[0]}, behind);
    // At (-3, 0) the box in front stays pure red. At (3, 0) the green with an alpha of 240 / 255 =
    // 0.94 lets 0.06 of the background's half blue through.
    ExpectPicture({{{-3, 0}, Colors::red}, {{3, 0}, {0, 0.94f, 0.5f * 0.06f}}});
}

TEST(World, IsNotDrawnUnderAnOpaqueScreen) {
    LoadStage(R"(<Object name="Box"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Ui><Canvas sortingOrder="-1"/><Ui name="Below" size="30" anchor="top-left"><Text text="A" font="Body" size="20"/></Ui></Ui>
        <Ui><Canvas/><Ui name="Back"><Image color="#00ff00"/></Ui></Ui>)");
    test::Frames();
    ExpectPicture({{{0, 0}, Colors::green}, {{4, 4}, Colors::green}});
    // The page's paint alone.
    EXPECT_EQ(Graphics::DrawCalls(), 2);
    EXPECT_TRUE(Graphics::DrawChangedFrame());
    // With glyphs that the atlas holds already, as a new picture there is drawn in any case.
    Find<Text>("Below").SetText("AA");
    // Both changes happen below the opaque page, so they must not cause a new drawing.
    Find("Box").SetLocalPosition({0, 0.1f, 0});
    test::Frames();
    EXPECT_FALSE(Graphics::DrawChangedFrame());
    Find<Graphic>("Back").color = Colors::green.WithAlpha(0.5f);
    test::Frames();
    // Through the half-clear page the centre mixes green with the box's red, and the corner mixes
    // it with the background, whose 0.5 of blue becomes 0.25.
    ExpectPicture({{{0, 0}, {0.5f, 0.5f, 0}}, {{4, 4}, {0, 0.5f, 0.25f}}});
    // The box, the text and the page.
    EXPECT_EQ(Graphics::DrawCalls(), 4);
}

/// What a cover hides is left out of the paint while it stays, and is back in the frame in which it shows again, with
/// every picture, whether the cover goes, turns see-through or goes below it.
TEST(World, WhatACoverHidesIsBackInTheFrameThatShowsIt) {
    LoadStage(R"(<Object name="Box"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Ui name="Hud"><Canvas sortingOrder="-1"/>
            <Ui name="Below" size="60 30" anchor="top-left"><Text text="A" font="Body" size="20"/></Ui>
            <Ui name="Art" size="20" anchor="bottom-left"><Image sprite="white"/></Ui></Ui>
        <Ui><Canvas/><Ui name="Cover"><Image color="#00ff00"/></Ui></Ui>)");
    test::Frames();
    const Bitmap covered = Graphics::Capture();
    EXPECT_TRUE(Graphics::DrawChangedFrame());
    // The frame drawn on change must equal a full capture while part of the paint is left out.
    EXPECT_EQ(GraphicsDevice::Shared().ReadBack().pixels, covered.pixels);
    // A glyph that the atlas lacks is not even asked for while it is hidden.
    Find<Text>("Below").SetText("AW");
    test::Frames();
    EXPECT_FALSE(Graphics::DrawChangedFrame());
    // Had the hidden text asked for its W, an upload would be waiting here.
    EXPECT_FALSE(Atlas::Shared().HasUploads());

    Graphic& cover = Find<Graphic>("Cover");
    Canvas& hud = Find<Canvas>("Hud");
    // Three ways for hidden things to come into view, each with the step that hides them again.
    const struct {
        const char* change;
        std::function<void()> make;
        std::function<void()> undo;
    } changes[] = {
        {"the cover goes", [] { Find("Cover").SetActive(false); }, [] { Find("Cover").SetActive(true); }},
        {"the cover turns see-through", [&] { cover.color = Colors::green.WithAlpha(0.5f); },
         [&] { cover.color = Colors::green; }},
        {"the hidden surface comes on top", [&] { hud.sortingOrder = 1; }, [&] { hud.sortingOrder = -1; }},
    };
    for (const auto& [change, make, undo] : changes) {
        make();
        test::Frames();
        EXPECT_TRUE(Graphics::DrawChangedFrame()) << change;
        // Read back first, as the capture below draws on the device again. Being equal to it means
        // that nothing arrives a frame late, including the W never painted before.
        const Bitmap shown = GraphicsDevice::Shared().ReadBack();
        EXPECT_NE(shown.pixels, covered.pixels) << change;
        EXPECT_EQ(shown.pixels, Graphics::Capture().pixels) << change;
        undo();
        test::Frames();
        // Hiding again is a change as well, and the frame after it must be recognised as still.
        EXPECT_TRUE(Graphics::DrawChangedFrame()) << change;
        EXPECT_EQ(GraphicsDevice::Shared().ReadBack().pixels, covered.pixels) << change;
        test::Frames();
        EXPECT_FALSE(Graphics::DrawChangedFrame()) << change;
    }
}

TEST(World, IsSmoothedBesideAPageThatHidesPartOfItAsWithoutThePage) {
    // The box's slanted edges cross into the half that the page hides, from where the smoothing reads.
    LoadStage(
        R"(<Object name="Box" rotation="0 0 20" scale="6 3 1"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Ui><Canvas/><Ui name="Left" anchor="0 0 0.5 1"><Image color="#00ff00"/></Ui></Ui>)");
    test::Frames();
    const Bitmap covered = Graphics::Capture();
    // At 0.99 the page no longer counts as opaque, so the box is drawn under it in full. The right
    // half, which the page doesn't touch, must look the same in both pictures.
    Find<Graphic>("Left").color = Colors::green.WithAlpha(0.99f);
    test::Frames();
    const Bitmap open = Graphics::Capture();
    EXPECT_TRUE(test::IsNear(covered.At(40, 50), Colors::green));
    int smoothed = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 50; x < 100; ++x) {
            EXPECT_EQ(covered.At(x, y), open.At(x, y)) << x << ", " << y;
            // Counts half-red pixels in the six columns beside the page. Without some there, no
            // slanted edge would cross the seam and the comparison would not test the smoothing.
            smoothed += x < 56 && covered.At(x, y).r > 20 && covered.At(x, y).r < 230;
        }
    }
    EXPECT_GT(smoothed, 2);
}

/// The frame's drawing is skipped only when it would hand the device the same as the last frame shown.
TEST(World, AStillFrameIsNotDrawnAgain) {
    LoadStage(R"(<Object name="Box"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Ui><Canvas/><Ui name="Label" size="20" anchor="top-left"><Text text="A" font="Body" size="10"/></Ui></Ui>)");
    Camera& camera = Find<Camera>("Camera");
    const auto texture = std::make_shared<Texture>(2, 2);
    // The changes are made one after another and stay in place, so each is judged against the
    // frame that the previous one left.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"an object's move", [] { Find("Box").SetLocalPosition({1, 0, 0}); }},
        {"a colour", [] { Find<Renderer>("Box").color = Colors::blue; }},
        // With glyphs that the atlas holds: new ones would be drawn again as they land.
        {"a text", [] { Find<Text>("Label").SetText("AA"); }},
        {"the background", [&] { camera.background = Colors::white; }},
        {"the screen's size", [] { Screen::Set({100, 120}); }},
        {"a texture's pixels",
         [&] {
             Find<Renderer>("Box").OwnMaterial().texture = texture;
             test::Frames();
             EXPECT_TRUE(Graphics::DrawChangedFrame());
             // The new texture has been drawn and nothing else has changed, so what makes the next
             // frame differ is the pixel set below.
             EXPECT_FALSE(Graphics::DrawChangedFrame());
             texture->SetPixel(0, 0, Colors::red);
         }},
    };
    test::Frames();
    EXPECT_TRUE(Graphics::DrawChangedFrame());
    for (const auto& [change, make] : changes) {
        // Passing time alone is not a change.
        test::Frames();
        EXPECT_FALSE(Graphics::DrawChangedFrame()) << "before " << change;
        make();
        test::Frames();
        EXPECT_TRUE(Graphics::DrawChangedFrame()) << change;
    }
    // With no frame remembered, the same scene has to be drawn again.
    Graphics::ForgetShownFrame();
    EXPECT_TRUE(Graphics::DrawChangedFrame());
    // An ordinary drawing does not count as a shown frame: the next check draws once more, and the
    // one after it finds nothing new.
    Graphics::DrawFrame();
    EXPECT_TRUE(Graphics::DrawChangedFrame());
    EXPECT_FALSE(Graphics::DrawChangedFrame());
}

/// A frame leaves out the glyphs that are still being painted, and they appear in the frame after they land; a
/// capture waits for them.
TEST(World, NewGlyphsAppearOnceTheyArePainted) {
    // The text is aligned to the left so that the A stays in place when letters are added, and
    // pictures differ by the new glyph alone.
    LoadStage(R"(<Ui><Canvas/><Ui name="Label" size="100 40" anchor="top-left">
        <Text text="A" font="Body" size="30" align="Left"/></Ui></Ui>)");
    test::Frames();
    const Bitmap before = Graphics::Capture();
    {
        // With the workers held, the W cannot be painted. The frame is drawn without it, looks
        // like the one before, and leaves an upload waiting.
        test::HeldWorkers held;
        Find<Text>("Label").SetText("AW");
        test::Frames();
        EXPECT_TRUE(Graphics::DrawChangedFrame());
        EXPECT_TRUE(Atlas::Shared().HasUploads());
        EXPECT_EQ(GraphicsDevice::Shared().ReadBack().pixels, before.pixels);
    }
    while (Atlas::Shared().HasUploads()) EXPECT_TRUE(Graphics::DrawChangedFrame());
    // The frame in which the glyph lands may have been painted before it did.
    Graphics::DrawChangedFrame();
    const Bitmap landed = GraphicsDevice::Shared().ReadBack();
    // Once the glyph is on the screen, drawing has to stop again.
    EXPECT_FALSE(Graphics::DrawChangedFrame());
    EXPECT_NE(landed.pixels, before.pixels);
    EXPECT_EQ(landed.pixels, Graphics::Capture().pixels);

    Find<Text>("Label").SetText("AWX");
    test::Frames();
    // The X has not been asked for before. A second capture that equals the first shows that the
    // first had waited for it.
    const Bitmap whole = Graphics::Capture();
    EXPECT_NE(whole.pixels, landed.pixels);
    EXPECT_EQ(whole.pixels, Graphics::Capture().pixels);
}

TEST(Camera, LaterOnesDrawOverEarlierOnesOrIntoATexture) {
    // The second camera sees layer 1 alone and keeps the picture it finds. Its box at z = 9 lies
    // far behind the red one, yet appears over it, as the later camera does not compare with the
    // earlier one's depth.
    LoadStage(
        R"(<Object name="Over" position="0 0 -10"><Camera orthographic="true" depth="1" layerMask="2" clears="false"/></Object>
        <Object scale="4"><MeshRenderer mesh="Box" material="#flat" color="#ff0000"/></Object>
        <Object position="1 1 9" layer="1"><MeshRenderer mesh="Box" material="#flat"/></Object>)");
    ExpectPicture({{{1, 1}, Colors::white}, {{-1, -1}, Colors::red}});
    Camera& over = Find<Camera>("Over");
    over.SetEnabled(false);
    // A disabled camera can still render on request. Ten units on 40 pixels make 4 a unit, so (1,
    // 1) is pixel 24 and (-1, -1) is pixel 16, which stays clear because the red box is not on
    // this camera's layer.
    const auto icon = over.RenderToTexture(40, 40);
    EXPECT_EQ(icon->Pixel(24, 24), Colors::white);
    EXPECT_EQ(icon->Pixel(16, 16), Colors::clear);
    ExpectPicture({{{1, 1}, Colors::red}});
}

TEST(Camera, RaysMeetProjectionsAndTheWidthStaysOnTallScreens) {
    test::StartEngine();
    test::LoadScene(
        R"(<Object name="Camera" position="1 4 -8" rotation="20 10 0"><Camera main="true" fitAspect="0.5625"/></Object>)");
    const Vec3 point{3, 1, 2};
    for (bool orthographic : {false, true}) {
        Camera::Main()->orthographic = orthographic;
        // 540 / 960 is the fitted aspect of 0.5625, so this is the view that the taller screen is
        // compared with.
        Screen::Set({540, 960});
        const Vec3 usual = Camera::Main()->WorldToScreenPoint(point);
        Screen::Set({540, 1260});
        const Vec3 tall = Camera::Main()->WorldToScreenPoint(point);
        // The screen is 300 pixels taller at the same width. The view keeps its scale and middle,
        // so the point moves up by half of that, 150.
        EXPECT_LT(glm::distance(tall, usual + Vec3(0, 150, 0)), 0.01f);
        const Ray ray = Camera::Main()->ScreenPointToRay(tall);
        // Going along the ray by the point's distance has to end at the point, which checks that
        // both directions use the same fitted view.
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 0.001f);

        // Kept under the top, the point keeps its distance from it.
        Camera::Main()->fitKeepsTop = true;
        const Vec3 underTheTop = Camera::Main()->WorldToScreenPoint(point);
        // With the top kept, the 300 extra pixels are all added below, and the point moves up by
        // the full amount.
        EXPECT_LT(glm::distance(underTheTop, usual + Vec3(0, 300, 0)), 0.01f);
        const Ray keptRay = Camera::Main()->ScreenPointToRay(underTheTop);
        EXPECT_LT(glm::distance(keptRay.At(glm::distance(keptRay.origin, point)), point), 0.001f);
        // On a screen of the fitted aspect there is nothing to add, so the setting makes no
        // difference.
        Screen::Set({540, 960});
        EXPECT_LT(glm::distance(Camera::Main()->WorldToScreenPoint(point), usual), 0.01f);
        Camera::Main()->fitKeepsTop = false;
    }
    // The point lies behind the camera, which a negative depth tells the caller.
    EXPECT_LT(Camera::Main()->WorldToScreenPoint({0, 4, -20}).z, 0);
    // With its object inactive the camera no longer counts as the main one, so callers of Main
    // must expect to get none.
    Find("Camera").SetActive(false);
    EXPECT_FALSE(Camera::Main());
}

}  // namespace
}  // namespace sw

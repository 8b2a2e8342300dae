/*
 * Draws icons of a small model and checks them pixel by pixel, then checks the single mesh that is
 * copied from a posed object. The fixture loads one scene before each test: a dumbbell of two red
 * cubes high above the origin, and a studio with an orthographic camera and a mount. The tests
 * reach the renderer through its shared instance, so a model left in the studio would show in the
 * next picture.
 */
#include "game_framework/model/world/icon_renderer.h"

#include "base/files.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "game_framework/model/world/visualiser_data.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class IconRendererTest : public testing::Test {
protected:
    IconRendererTest() {
        LoadModelScene(R"(
            <Assets>
              <Mesh name="cube"><shapes><Box size="1"/></shapes></Mesh>
              <Material name="red" color="#ff0000" unlit="true"/>
            </Assets>
            <Object name="Dumbbell" position="0 50 0">
              <Object position="-1 0 0"><MeshRenderer mesh="#cube" material="#red"/></Object>
              <Object position="1 0 0" scale="-1 1 1"><MeshRenderer mesh="#cube" material="#red"/></Object>
            </Object>
            <Object name="Studio">
              <IconRenderer camera="@Camera" mount="@Mount" cameraOffset="0 0 -2"/>
              <Object name="Camera"><Camera orthographic="true" orthographicSize="1"/></Object>
              <Object name="Mount" position="20 0 0"/>
            </Object>)");
    }

    // Reads the row at half the height and writes '#' where red exceeds 0.5, so a failed test
    // prints the outline.
    static std::string MiddleRow(const Texture& picture) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) row += picture.Pixel(x, picture.Height() / 2).r > 0.5f ? '#' : '.';
        return row;
    }
};

TEST_F(IconRendererTest, FitsTheModelIntoThePictureAndLeavesNothingBehind) {
    IconRenderer& studio = *IconRenderer::Instance();
    const auto file = DataFolder() / "icon.png";
    studio.RenderIconPNG(file, &Find("Dumbbell"), {}, 8);
    // The cubes reach from x = -1.5 to 1.5. Each cube and the gap between them is 1 unit wide and
    // fills 2 of the 8 pixels, which leaves one free pixel at either end.
    EXPECT_EQ(MiddleRow(*Texture::Decode(ReadFile(file))), ".##..##.");

    // The pose callback throws in the middle of a render. The empty picture drawn next shows that
    // the dumbbell left the studio all the same.
    EXPECT_THROW(studio.RenderIconSprite(&Find("Dumbbell"), [](SceneObject&) { throw Error("no pose"); }), Error);
    EXPECT_EQ(MiddleRow(*studio.RenderIconTexture({}, {}, 8)), "........");
}

TEST_F(IconRendererTest, APosedBodyBecomesOneMeshThatCanBeDrawnInstanced) {
    const Ref<SceneObject> statue = IconRenderer::MakeStaticMeshCopyOfSkinnedMesh(Find("Dumbbell"));
    EXPECT_EQ(statue->name, "Static-Dumbbell");
    const auto look = VisualiserData::MeshData::Of(statue);
    // The copy's vertices are relative to the dumbbell, so the top lies at 0.5 and not at 50.5.
    EXPECT_THAT(look.mesh->LocalBounds().max, IsAt(1.5f, 0.5f, 0.5f));

    Find("Mount").AddComponent<VisualiserTest>([&](VisualiserTest& visualiser) {
        visualiser.objectMesh = look.mesh;
        visualiser.objectMaterials = look.materials;
        visualiser.objectPosition = Axis::up;
    });
    Frames();
    ASSERT_EQ(Graphics::PendingDraws().size(), 2u);
    const auto matrices = Graphics::MatricesOf(Graphics::PendingDraws()[1]);
    ASSERT_EQ(matrices.size(), 10u);
    // Column 3 of a glm matrix is its translation: the mount's (20, 0, 0) plus one up.
    EXPECT_THAT(Vec3(matrices[0][3]), IsAt(20, 1, 0));
}

}  // namespace
}  // namespace sw::KVT

/*
 * Checks that a document panel with keptAsPicture set is drawn into a picture once and composited
 * from it until its own paint changes. LoadPanel builds a scene with content under and over the
 * panel, Drawings tells how often the device has drawn kept pictures, and
 * ExpectSameAsDrawnDirectly compares a captured frame with one painted without the picture.
 * Changes take effect through test::Frames, and the counts are read after a frame has been drawn.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/backend/graphics_device.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/label.h"
#include "engine/ui/text.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Find;

/// A translucent panel of text, borders and a clipped list over the world and a label, with an image over it.
Doc::Document& LoadPanel() {
    // The layout has to be written before the scene that names it is loaded. The sorting orders
    // -1, 10 and 20 place the label under the panel and the image over it; the panel's background
    // and the image are both translucent, so a wrong order or a wrong blend changes the pixels.
    Screen::Set({240, 320});
    test::StartEngine();
    test::WriteAsset("kept_layout.xml", R"(<Document>
        <Element name="back" backgroundColor="#182040c0" borderRadius="8" borderWidth="2" borderColor="#40e0ff"
                 paddingLeft="6" paddingTop="6" flexGrow="1">
          <Label name="line" text="Coins 1234" color="#ffd040" fontSize="20"/>
          <Element name="list" height="60" overflow="Hidden" opacity="0.8">
            <Label text="GetUserJars response: {success:true}"/><Label text="GetActivity response"/>
            <Label text="GetStakingOptions response"/><Label text="GetUserDetailsId: ***"/>
          </Element>
        </Element></Document>)");
    test::LoadScene(R"(<Assets><Material name="flat" unlit="true"/></Assets>
        <Object position="0 0 -10"><Camera main="true" orthographic="true" background="#203060"/></Object>
        <Object name="Box" scale="3"><MeshRenderer mesh="Box" material="#flat" color="#ff4000"/></Object>
        <Ui><Canvas sortingOrder="-1"/><Ui name="below" size="120 40" anchor="bottom-left">
            <Text text="Below 7" font="Body" size="24"/></Ui></Ui>
        <Object name="Panel"><Document layout="kept_layout"><panelSettings sortingOrder="10"/></Document></Object>
        <Ui><Canvas sortingOrder="20"/><Ui size="60 60" anchor="top-right"><Image color="#00ff0080"/></Ui></Ui>)");
    test::Frames();
    return Find<Doc::Document>("Panel");
}

// A running total of the device, so apart from the very first drawing the tests compare it with a
// value read shortly before.
int Drawings() {
    return GraphicsDevice::Shared().KeptPictureDrawings();
}

/// Composited from its picture, the panel differs from its paint drawn directly by the rounding of a picture's
/// texels only, and whatever is painted after it stays over it. The picture is then drawn again.
void ExpectSameAsDrawnDirectly(Doc::Document& document, const Bitmap& kept, const char* after) {
    // The setting is switched off for one capture only. The frame drawn after switching it on
    // again takes the new drawing of the picture here, so that it is not counted against the
    // caller's next change.
    document.GetPanelSettings()->keptAsPicture = false;
    const Bitmap direct = Graphics::Capture();
    document.GetPanelSettings()->keptAsPicture = true;
    Graphics::DrawFrame();
    // Has to stop the helper on a mismatch, since the loop indexes both bitmaps by the size of the
    // first.
    ASSERT_EQ(direct.size, kept.size) << after;
    int largest = 0;
    for (std::size_t i = 0; i < direct.pixels.size(); ++i) {
        const Color32 a = direct.pixels[i];
        const Color32 b = kept.pixels[i];
        // The channels are widened to int before subtracting, so 3 - 5 gives -2 and does not wrap
        // round. The largest difference of any channel counts: 64 against 66 passes, 64 against 67
        // does not.
        largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(largest, 2) << after;
}

TEST(KeptPaint, IsDrawnIntoItsPictureAgainOnlyWhenItsPaintChanges) {
    Doc::Document& document = LoadPanel();
    const auto root = document.Root();
    const auto texture = std::make_shared<Texture>(2, 2);
    document.GetPanelSettings()->keptAsPicture = true;
    const Bitmap first = Graphics::Capture();
    EXPECT_EQ(Drawings(), 1);
    ExpectSameAsDrawnDirectly(document, first, "the first drawing");

    // The order matters: the texture becomes the list's background in the fourth change, and only
    // then is setting its pixel in the fifth a change of the panel's paint. The edits add up, and
    // the last one leaves the screen at 240 by 300 for the rest of the test.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a glyph", [&] { root->Query<Doc::Label>("line")->SetText("Coins 1235"); }},
        {"a colour", [&] { root->Query("back")->EditStyle().backgroundColor = Color::Hex(0x402018c0); }},
        {"a clip", [&] { root->Query("list")->EditStyle().height = 30; }},
        {"a picture", [&] { root->Query("list")->EditStyle().backgroundImage = texture; }},
        {"a texture's pixels", [&] { texture->SetPixel(0, 0, Colors::red); }},
        {"the screen's size", [] { Screen::Set({240, 300}); }},
    };
    for (const auto& [change, make] : changes) {
        // Read anew in each round because the comparison at the end of a round has the picture
        // drawn again. The idle frames that follow must leave the count as it is, which shows that
        // the one drawing counted later comes from the change.
        const int before = Drawings();
        test::Frames();
        Graphics::DrawFrame();
        EXPECT_EQ(Drawings(), before) << "before " << change;
        make();
        test::Frames();
        const Bitmap kept = Graphics::Capture();
        EXPECT_EQ(Drawings(), before + 1) << change;
        ExpectSameAsDrawnDirectly(document, kept, change);
    }

    // What lies under the panel or over it is not the panel's paint.
    const int before = Drawings();
    Find<Text>("below").SetText("Below 8");
    Find("Box").SetLocalPosition({1, 0, 0});
    test::Frames();
    const Bitmap kept = Graphics::Capture();
    Graphics::DrawFrame();
    EXPECT_EQ(Drawings(), before);
    // With the count unchanged, this also shows that the label and the box are not held in the
    // picture: the old picture is blended over the scene as it is now.
    ExpectSameAsDrawnDirectly(document, kept, "a change elsewhere");
}

// The panel goes in two ways, switched off and destroyed, and the device must hold no picture
// after either. The count is read after a drawn frame each time.
TEST(KeptPaint, ItsPictureIsFreedWithThePanel) {
    Doc::Document& document = LoadPanel();
    document.GetPanelSettings()->keptAsPicture = true;
    Graphics::DrawFrame();
    EXPECT_EQ(GraphicsDevice::Shared().KeptPictureCount(), 1);
    Find("Panel").SetActive(false);
    test::Frames();
    Graphics::DrawFrame();
    EXPECT_EQ(GraphicsDevice::Shared().KeptPictureCount(), 0);

    Find("Panel").SetActive(true);
    test::Frames();
    Graphics::DrawFrame();
    // The setting was made once before the panel was switched off and outlasts that, so the
    // picture comes back without setting it again.
    EXPECT_EQ(GraphicsDevice::Shared().KeptPictureCount(), 1);
    Find("Panel").Destroy();
    test::Frames();
    Graphics::DrawFrame();
    EXPECT_EQ(GraphicsDevice::Shared().KeptPictureCount(), 0);
}

}  // namespace
}  // namespace sw

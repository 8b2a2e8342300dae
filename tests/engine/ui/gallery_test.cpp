/*
 * Lays out one sample of many widgets, first on a canvas and then in a document, and goes through
 * the same steps at each window size: resize, run a frame, take a picture, check the geometry, tap
 * something. Neither scene is reloaded between sizes, so the state left by a tap carries over into
 * the next round. Menus are opened only after the loop, since an open one may cover other widgets.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/document/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "support/engine/document.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

// Every widget of the shared templates and of documents, side by side, at two window sizes and two densities. With
// SPARKWHEEL_SHOTS naming a folder, the pictures are kept there for a look.
namespace sw {
namespace {

// One window size in pixels together with its density; the tests pass both to Screen::Set.
struct Look {
    Size2 screen;
    float dpi;
};
constexpr Look looks[] = {{{540, 960}, 160}, {{1080, 2340}, 480}};

/// Each widget is shown whole, inside the screen and apart from the others, and its text is not cut.
void ExpectShownApart(const std::vector<std::pair<std::string, std::string>>& widgets,
                      const std::function<Rect(const std::string& name)>& whole) {
    // Holds the rectangles accepted so far. Comparing each new one with these covers every pair
    // once.
    std::vector<Rect> seen;
    for (const auto& [name, text] : widgets) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the widgets
        // after a missing one go unchecked while the calling test runs on.
        ASSERT_TRUE(test::IsShown(name)) << name << "\n" << test::ScreenText();
        // The lookup is passed in because canvas objects and document elements are found in
        // different ways.
        const Rect rect = whole(name);
        // A rectangle that sticks out would be cut smaller by the intersection, so equality means
        // that it lies fully inside.
        EXPECT_EQ(rect.Intersection(Screen::Area()), rect) << name << " leaves the screen";
        for (const Rect& other : seen) {
            EXPECT_TRUE(rect.Intersection(other).IsEmpty()) << name << " overlaps a widget above it";
        }
        seen.push_back(rect);
        // An empty expected text means that the text is not compared, not that the widget must
        // show none.
        if (!text.empty()) EXPECT_EQ(test::ShownText(name), text) << name;
    }
}

/// Whether the rectangle shows more than the one colour of the ground.
bool ShowsSomething(const Bitmap& picture, const Rect& rect) {
    // The corner pixel serves as the ground colour. The rectangle must therefore lie within the
    // picture, and a widget that fills it with one single colour counts as showing nothing.
    const Color32 ground = picture.At(static_cast<int>(rect.min.x), static_cast<int>(rect.min.y));
    // Looking at every second pixel in both directions is a quarter of the work; a detail one
    // pixel wide can be missed.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); y += 2) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); x += 2) {
            if (picture.At(x, y) != ground) return true;
        }
    }
    return false;
}

TEST(Gallery, CanvasWidgetsAreShownWholeAtEachSizeAndDensity) {
    // Ground has raycast off so that it does not take part in input. The angle brackets in Rich
    // are written as entities because they stand inside an XML attribute; the expected text
    // further down is free of the tags. Check and Left both start switched on, which the taps in
    // the loop rely on.
    test::LoadCanvas(R"(
        <Ui name="Ground" anchor="stretch"><Image color="${indigo}" raycast="false"/></Ui>
        <Ui name="Widgets" anchor="stretch" margin="60">
          <Column spacing="${spaceL}"/>
          <Ui name="Buttons" size="0 132"><Row spacing="${spaceM}"/>
            <Ui template="ui/button" name="Chunky" label="Spin"/>
            <Ui template="ui/icon_button" name="Round" icon="star"/>
            <Ui template="ui/button" name="Gold" label="Buy" color="${gold}" size="300 132"/>
          </Ui>
          <Ui template="ui/flat_button" name="Flat" label="Continue"/>
          <Ui name="Options" size="0 80"><Row spacing="${spaceL}"/>
            <Ui template="ui/checkbox" name="Check" label="Sound" grow="1"><Toggle isOn="true"/></Ui>
            <Ui template="ui/switch" name="Switch"><Toggle isOn="true"/></Ui>
          </Ui>
          <Ui template="ui/slider" name="Volume" value="0.6"/>
          <Ui template="ui/progress_bar" name="Charge" value="0.35"/>
          <Ui template="ui/text_input" name="Name" placeholder="Your name"/>
          <Ui template="ui/dropdown" name="Choice"><Dropdown options="Small, Medium, Large"/></Ui>
          <Ui name="Fills" size="0 120"><Row spacing="${spaceL}"/>
            <Ui name="Bar" grow="1"><Image color="${orange}" radius="20" fillOrigin="Left" fillAmount="0.7"/></Ui>
            <Ui name="Dial" size="120 120"><Image color="${cyan}" radius="60" fillOrigin="RadialTop" fillAmount="0.6"/></Ui>
            <Ui name="Coin" size="120 120"><Image sprite="art/icons/coin" preserveAspect="true"/></Ui>
            <Ui name="Raw" size="120 120"><RawImage/></Ui>
          </Ui>
          <Ui name="Radios" size="0 80"><Row spacing="${spaceL}"/><ToggleGroup/>
            <Ui template="ui/checkbox" name="Left" label="Left" radius="${round}" grow="1"><Toggle group="@Radios" isOn="true"/></Ui>
            <Ui template="ui/checkbox" name="Right" label="Right" radius="${round}" grow="1"><Toggle group="@Radios"/></Ui>
          </Ui>
          <Ui name="Rich"><Text text="&lt;b>Bold&lt;/b>, &lt;i>italic&lt;/i>, &lt;s>gone&lt;/s> and &lt;color=#ffb13b>gold&lt;/color>" outline="3"/></Ui>
          <Ui template="ui/card" name="Card">
            <Ui name="CardText"><Text style="body" text="A calm card holds what it is given."/></Ui>
          </Ui>
          <Ui template="ui/scroll_view" name="List" size="0 200">
            <Repeat count="6"><Ui name="Row${i}" size="0 80"><Text style="body" text="Row ${i}"/></Ui></Repeat>
          </Ui>
        </Ui>)");
    const auto checks = std::make_shared<Texture>(2, 2);
    // Pixels 0 and 3 become white, 1 and 2 red, which gives a checkerboard. Two colours are
    // needed, because ShowsSomething looks for a pixel that differs from the corner.
    for (int i = 0; i < 4; ++i) checks->SetPixel(i % 2, i / 2, i % 3 == 0 ? Colors::white : Colors::red);
    // Point filtering keeps the four squares sharp when two pixels are stretched over the widget.
    checks->filter = TextureFilter::Point;
    test::Find<RawImage>("Raw").texture = checks;
    for (const auto& [screen, dpi] : looks) {
        Screen::Set(screen, dpi);
        test::Frames();
        // The size becomes part of the file name, so the pictures of the two rounds do not
        // overwrite each other.
        const Bitmap picture = test::Screenshot(test::ShotPath(fmt::format("canvas-{}x{}", screen.x, screen.y)));
        ExpectShownApart({{"Chunky", "Spin"},
                          {"Round", ""},
                          {"Gold", "Buy"},
                          {"Flat", "Continue"},
                          {"Check", "Sound"},
                          {"Switch", ""},
                          {"Volume", ""},
                          {"Charge", ""},
                          {"Name", "Your name"},
                          {"Choice", "Small"},
                          {"Fills", ""},
                          {"Left", "Left"},
                          {"Right", "Right"},
                          {"Rich", "Bold, italic, gone and gold"},
                          {"Card", ""},
                          {"List", ""}},
                         [](const std::string& name) { return test::Find<UiRect>(name).ScreenRect(); });
        // These are mostly graphics without text, so a text comparison could not tell whether
        // anything was drawn. Bar, Dial, Coin and Raw are the parts of Fills, which the list above
        // checks only as a whole.
        for (const char* name : {"Round", "Switch", "Volume", "Charge", "Bar", "Dial", "Coin", "Raw"}) {
            EXPECT_TRUE(ShowsSomething(picture, test::ItemOnScreen(name).rect)) << name;
        }
        // Read afresh, because the first round leaves the box switched off for the second.
        const bool wasOn = test::Find<Toggle>("Check").IsOn();
        test::Tap("Check");
        EXPECT_NE(test::Find<Toggle>("Check").IsOn(), wasOn);
        // Check and Left change in step. In the first round both are on, and tapping Right makes
        // the group switch Left off; in the second both are off, and tapping Left switches it on
        // again. Tapping the radio button that is already on would not show a change.
        test::Tap(wasOn ? "Right" : "Left");
        EXPECT_NE(test::Find<Toggle>("Left").IsOn(), wasOn);
    }

    test::Tap("Name");
    test::TypeText("Ada");
    // Moving on to another widget must not discard what was typed, which the last line checks.
    test::Tap("Choice");
    test::Screenshot(test::ShotPath("canvas-open"));
    EXPECT_TRUE(test::CanTap("Large"));
    EXPECT_EQ(test::ShownText("Name"), "Ada");
}

TEST(Gallery, DocumentWidgetsAreShownWholeAtEachSizeAndDensity) {
    // The foldout starts open so that its content takes up room too. The scroll view is only 60
    // high and holds five lines, more than it can show.
    Doc::Document& document = test::ShowDocument(R"(
        <Element name="Widgets" padding="12">
          <Label name="Title" text="Tools"/>
          <Button name="Press" text="Press me"/>
          <Toggle name="Flag" text="Verbose" value="true"/>
          <Foldout name="More" text="More" value="true"><Label text="Inside a foldout"/></Foldout>
          <Slider name="Zoom" text="Zoom" range="60 300" value="160"/>
          <TextField name="Filter" text="Filter" value="coins"/>
          <DropdownField name="Mode" text="Mode" choices="Fast, Slow" value="Slow"/>
          <ScrollView name="Log" height="60">
            <Label text="First line"/><Label text="Second line"/><Label text="Third line"/>
            <Label text="Fourth line"/><Label text="Fifth line"/>
          </ScrollView>
        </Element>)");
    for (const auto& [screen, dpi] : looks) {
        Screen::Set(screen, dpi);
        test::Frames();
        test::Screenshot(test::ShotPath(fmt::format("document-{}x{}", screen.x, screen.y)));
        // The whole rectangle comes from the element itself, so a widget partly outside the window
        // is noticed rather than measured by its visible part.
        ExpectShownApart(
            {{"Title", "Tools"},
             {"Press", "Press me"},
             {"Flag", "Verbose"},
             {"More", ""},
             {"Zoom", ""},
             {"Filter", ""},
             {"Mode", ""},
             {"Log", ""}},
            [&](const std::string& name) { return document.Root()->Query<Doc::Element>(name)->ScreenRect(); });
        // The last line lies below the edge of the scroll view and must be clipped, not drawn over
        // what follows.
        EXPECT_FALSE(test::IsShown("Fifth line"));
        const auto flag = document.Root()->Query<Doc::Toggle>("Flag");
        // The toggle keeps its value between rounds, so the test asks for a change and not for a
        // fixed state.
        const bool wasOn = flag->Value();
        test::Tap("Flag");
        EXPECT_NE(flag->Value(), wasOn);
    }

    // Done last, because the open menu would get in the way of the taps in the loop.
    test::Tap("Mode");
    test::Screenshot(test::ShotPath("document-open"));
    EXPECT_TRUE(test::CanTap("Fast"));
}

}  // namespace
}  // namespace sw

/*
 * Compares where canvas objects end up on the screen with positions worked out by hand, after
 * loading, resizing, regrouping, copying and moving them. IsAt does the comparison for nearly all
 * of these. The checks follow a change directly, without running a frame, so ScreenRect has to
 * answer with an up-to-date layout. The last test instead counts how often a graphic is asked for
 * its width.
 */
#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Find;

/// Left, top, width and height in pixels, counted from the top left of the screen.
testing::AssertionResult IsAt(std::string_view name, Vec4 expected) {
    const Rect rect = Find<UiRect>(name).ScreenRect();
    // Screen rectangles count y from the bottom, so the top is the screen height less the upper
    // edge: with 1920 high and an edge at 1880 it is 40.
    const Vec4 actual(rect.min.x, Screen::Size().y - rect.max.y, rect.Size());
    // The tolerance applies to all four numbers together, as one distance, and not to each of
    // them.
    if (glm::distance(actual, expected) < 0.2f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " is at " << TextForm<Vec4>::Write(actual);
}

class CanvasLayout : public testing::Test {
protected:
    // Sets the window to the size at which one canvas unit is one pixel, so the first expectations
    // can be read straight from the XML.
    CanvasLayout() { Screen::Set({1080, 1920}); }
};

TEST_F(CanvasLayout, AnchorsFollowTheWindowAndTheCanvasKeepsItsWidth) {
    test::LoadCanvas(R"(
        <Ui name="Title" anchor="top" at="0 -40" size="300 120"/>
        <Ui name="Bar" anchor="bottom-stretch" size="0 200" margin="10 20">
          <Ui name="Corner" anchor="top-right" size="50" margin="5"/>
        </Ui>
        <Ui name="Band" size="0 100"/>)");
    // Title is centred: (1080 - 300) / 2 = 390. The margin of Bar is 10 vertically and 20
    // horizontally, which gives a width of 1080 - 40 = 1040 and a top of 1920 - 10 - 200 = 1710.
    EXPECT_TRUE(IsAt("Title", {390, 40, 300, 120}));
    EXPECT_TRUE(IsAt("Bar", {20, 1710, 1040, 200}));
    EXPECT_TRUE(IsAt("Corner", {1005, 1715, 50, 50}));
    EXPECT_TRUE(IsAt("Band", {0, 910, 1080, 100}));

    // Half the width halves everything, while the extra height only moves what is anchored to the
    // bottom.
    Screen::Set({540, 1260});
    EXPECT_TRUE(IsAt("Title", {195, 20, 150, 60}));
    EXPECT_TRUE(IsAt("Bar", {10, 1155, 520, 100}));
    // In a wide window the height decides: 960 / 1920 is a scale of 0.5, the canvas is 540 pixels
    // wide and centred, and Bar starts at (2000 - 540) / 2 + 10 = 740.
    Screen::Set({2000, 960});
    EXPECT_TRUE(IsAt("Bar", {740, 855, 520, 100}));
}

TEST_F(CanvasLayout, GroupsShareTheirRoomAndFollowTheirChildren) {
    test::LoadCanvas(R"(
        <Ui name="List" anchor="top-left" size="500 0" fit="Height">
          <Column padding="10" spacing="5"/>
          <Ui name="Row">
            <Row spacing="20"/>
            <Ui name="A" size="100 60"/><Ui name="B" grow="1"/><Ui name="C" grow="3" size="0 20"/>
          </Ui>
          <Ui name="Narrow" size="80 30" margin="10 0"/>
          <Ui name="Badge" ignoreLayout="true" anchor="top-right" size="10"/>
          <Ui name="Tiles">
            <Grid cellSize="150 40" spacing="10"/>
            <Repeat count="4"><Ui name="Tile${i}"/></Repeat>
          </Ui>
        </Ui>)");
    // Inside the padding 480 are left. Without A and two gaps 340 remain, shared 1 to 3 as 85 and
    // 255. Three tiles need 470 of the 480 and are centred, so Tile3 opens the second row at 10 +
    // 5 = 15.
    EXPECT_TRUE(IsAt("A", {10, 10, 100, 60}));
    EXPECT_TRUE(IsAt("B", {130, 10, 85, 60}));
    EXPECT_TRUE(IsAt("C", {235, 30, 255, 20}));
    EXPECT_TRUE(IsAt("Narrow", {210, 85, 80, 30}));
    EXPECT_TRUE(IsAt("Badge", {490, 0, 10, 10}));
    EXPECT_TRUE(IsAt("Tile3", {15, 180, 150, 40}));
    EXPECT_TRUE(IsAt("List", {0, 0, 500, 230}));

    // An inactive tile gives up its cell. Three tiles fit in one row, so Tiles, now first, is 50
    // lower and the list shrinks from 230 to 180.
    Find("Tile0").SetActive(false);
    Find("Tiles").SetSiblingIndex(0);
    EXPECT_TRUE(IsAt("Tile3", {335, 10, 150, 40}));
    EXPECT_TRUE(IsAt("List", {0, 0, 500, 180}));
    // The copy joins the end of the column and takes its place in the layout like any other child.
    Find("Narrow").Copy(&Find("List"))->name = "Copy";
    EXPECT_TRUE(IsAt("Copy", {210, 185, 80, 30}));
}

TEST_F(CanvasLayout, ALabelTakesItsOwnWidthAndWrapsWhereThatIsNotThere) {
    test::LoadCanvas(R"(
        <Ui name="Line" anchor="top-left" size="400 0" fit="Height">
          <Row/>
          <Ui name="Label"><Text text="Two words" size="40"/></Ui>
          <Ui name="Icon" size="100 10"/>
        </Ui>)");
    EXPECT_NEAR(Find<UiRect>("Line").Size().y, 50, 0.2);
    EXPECT_LT(Find<UiRect>("Label").Size().x, 250);

    // The icon keeps its 100, so the label gets 300 and breaks into two lines of 50. The icon is
    // then centred: (100 - 10) / 2 = 45.
    Find<Text>("Label").SetText("Rather more than two words");
    EXPECT_TRUE(IsAt("Label", {0, 0, 300, 100}));
    EXPECT_TRUE(IsAt("Icon", {300, 45, 100, 10}));
}

TEST_F(CanvasLayout, MovingAnObjectOutlastsLayoutAndCopying) {
    test::LoadCanvas(R"(
        <Ui name="Coin" anchor="top-left" at="10 -10" size="20"/>
        <Ui name="Template" anchor="bottom-right" size="20" active="false"/>)");
    Find("Coin").SetPosition({100, 1820, 0});
    const Ref<SceneObject> popup = Find("Template").Copy(&Find("Canvas"));
    popup->name = "Popup";
    // The copy is positioned while still inactive and must keep that position when it is switched
    // on. The point refers to its lower right corner, so the left edge is 500 - 20 = 480.
    popup->SetPosition({500, 20, 0});
    popup->SetActive(true);
    Find("Coin").Copy(&Find("Canvas"))->name = "Twin";
    EXPECT_TRUE(IsAt("Popup", {480, 1880, 20, 20}));

    // In the taller window both coins keep their distance from the top, so the move was stored
    // relative to the anchor and was copied along.
    Screen::Set({1080, 2400});
    EXPECT_TRUE(IsAt("Coin", {100, 100, 20, 20}));
    EXPECT_TRUE(IsAt("Twin", {100, 100, 20, 20}));
    EXPECT_EQ(Find<UiRect>("Coin").At(), Vec2(100, -100));
}

class MeasureCounter final : public Graphic {
public:
    void Paint(Painter&, const PaintContext&) override {}
    // Returns a new width on every call, so the counter shows how often layout has asked.
    float PreferredWidth() override { return static_cast<float>(++count); }
    int count = 0;
};

TEST_F(CanvasLayout, ChangesThatCannotMoveAnythingCauseNoLayout) {
    test::LoadCanvas(R"(<Ui name="Fitted" fit="Both"/><Ui name="Score" size="200 50"><Text/></Ui>)");
    const Ref<MeasureCounter> counter = Find("Fitted").AddComponent<MeasureCounter>();
    test::Frames();
    // None of these can affect Fitted: Score has a fixed size, is only moved, and the new object
    // has nothing to do with the canvas. The count stays at the one measurement of the first
    // frame.
    Find<Text>("Score").SetText("12");
    Find<UiRect>("Score").SetAt({5, 5});
    SceneObject::Create("Elsewhere");
    test::Frames(3);
    EXPECT_EQ(counter->count, 1);
}

}  // namespace
}  // namespace sw

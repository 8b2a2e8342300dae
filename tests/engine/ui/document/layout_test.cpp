/*
 * Shows small XML documents and reads boxes, styles and measurements back from the element tree
 * they produce. Changes to a shown document are checked after test::Frames has run, because the
 * tests expect a new layout or style with the next frame. The last test leaves the tree aside and
 * loads assets by name, to pin down which error text a bad document or style sheet gives.
 */
#include <gmock/gmock.h>

#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/ui/document/document_layout.h"
#include "engine/ui/document/widgets.h"
#include "support/allocations.h"
#include "support/engine/document.h"
#include "support/engine_run.h"

namespace sw::Doc {
namespace {

using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

// Puts every case into its own 200 by 100 box of one shared document. Frames are expected relative
// to that box, so a case further down still counts its top from 0.
TEST(DocumentLayout, PlacesBoxes) {
    struct Case {
        const char* parent;
        const char* children;
        /// Left, top, width and height of "x".
        std::array<float, 4> frame;
    };
    // In the first case padding 5 and border 1 make an inset of 6: the first child ends at 16, the
    // margin of 2 puts x at 18, and its width is 200 - 12 - 4 = 184. With flexGrow 3 to 1,
    // maxWidth stops the first child at 20 and the remaining 180 go to x. In the last case padding
    // does not count: inside the border there are 196 by 96, so 50% is 98, the right edge is 200 -
    // 2 - 1 - 4 = 193 and the left 95.
    const Case cases[] = {
        {R"(padding="5" borderWidth="1")",
         R"(<Element height="10"/><Element name="x" height="20" margin="2"/>)",
         {8, 18, 184, 20}},
        {"",
         R"(<Element height="10" display="None"/><Element name="x" height="10" marginLeft="-30" marginRight="25%"/>)",
         {-30, 0, 180, 10}},
        {"", R"(<Element height="40"/><Element name="x" height="100%" flexGrow="1"/>)", {0, 40, 200, 60}},
        {"", R"(<Element name="x"><Element height="150"/></Element>)", {0, 0, 200, 150}},
        {"", R"(<ScrollView name="x"><Element height="150"/></ScrollView><Element height="30"/>)", {0, 0, 200, 70}},
        {R"(justify="End" alignItems="Center")", R"(<Element name="x" width="50" height="10"/>)", {75, 90, 50, 10}},
        {R"(flexDirection="Row")", R"(<Element width="34%"/><Element name="x" width="66%"/>)", {68, 0, 132, 100}},
        {R"(flexDirection="Row")",
         R"(<Element flexGrow="3" maxWidth="20"/><Element name="x" flexGrow="1" height="10" alignSelf="End"/>)",
         {20, 90, 180, 10}},
        {R"(flexDirection="Row")",
         R"(<Element><Element width="60"/></Element><Element name="x" width="100%"/><Element width="30"/>)",
         {60, 0, 110, 100}},
        {R"(flexDirection="RowReverse")", R"(<Element width="30"/><Element name="x" width="20"/>)", {150, 0, 20, 100}},
        {R"(flexDirection="Row" justify="SpaceBetween")",
         R"(<Element width="30"/><Element name="x" width="20"/>)",
         {180, 0, 20, 100}},
        {R"(flexDirection="Row" flexWrap="true")",
         R"(<Element width="150" height="15"/><Element name="x" width="60" height="10"/>)",
         {0, 15, 60, 10}},
        {R"(borderWidth="2" padding="9")",
         R"(<Element name="x" position="Absolute" top="1" bottom="1" right="1" width="50%" marginRight="4"/>)",
         {95, 3, 98, 94}},
    };
    std::string elements;
    for (const Case& c : cases) {
        elements += std::string(R"(<Element width="200" height="100" )") + c.parent + ">" + c.children + "</Element>";
    }
    const auto root = test::ShowDocument(elements).Root();
    for (int i = 0; const Case& c : cases) {
        // The index runs in step with the table, so the boxes must be added in table order and be
        // the first children of the root.
        const Rect frame = root->Children()[i++]->Query("x")->Frame();
        EXPECT_THAT((std::array{frame.min.x, frame.min.y, frame.Size().x, frame.Size().y}),
                    Pointwise(FloatNear(0.01f), c.frame))
            << c.parent << c.children;
    }
}

TEST(DocumentLayout, WrapsTextAndFollowsChanges) {
    const auto root = test::ShowDocument(R"(
        <Element name="row" width="120" flexDirection="Row">
          <Label name="time" text="1.00s" width="40"/><Label name="message" text="short" fontSize="8" padding="0"/>
        </Element>
        <Element name="below"/>)")
                          .Root();
    // Taken while the message is still short; the final check compares against this height.
    const float oneLine = root->Query("below")->Frame().min.y;

    // The time label keeps its 40, which leaves 120 - 40 = 80 for the message. Text wider than
    // that has to grow downwards and push the element below the row with it.
    root->Query<Label>("message")->SetText("a message that is far too long for one line of this row");
    test::Frames();
    const Rect message = root->Query("message")->Frame();
    EXPECT_NEAR(message.min.x, 40, 0.01f);
    EXPECT_NEAR(message.max.x, 120, 0.01f);
    EXPECT_GE(message.Size().y, 30);
    EXPECT_EQ(root->Query("below")->Frame().min.y, message.Size().y);

    // Given the whole width, the same long text fits on one line again, so the row must shrink
    // back and not just grow.
    root->Query("row")->EditStyle().width = Length::Percent(100);
    test::Frames();
    EXPECT_EQ(root->Query("below")->Frame().min.y, oneLine);
}

TEST(DocumentLayout, MeasuresOnlyWhatChangedAndAllocatesNothingWhenIdle) {
    struct Probe : Element {
        // Reports a constant size whatever width is offered, so measuring it again could not alter
        // the layout, only the counter.
        Vec2 MeasureContent(float) override {
            ++measurements;
            return {10, 10};
        }
        int measurements = 0;
    };
    const auto root =
        test::ShowDocument(R"(<ScrollView><Label text="a"/><Slider/></ScrollView><ListView height="50"/>)").Root();
    const auto probe = root->Query<Label>()->Parent()->AddNew<Probe>();
    // A new element has to be measured at least once, so the first layout is finished before the
    // counter is cleared.
    test::Frames(2);
    probe->measurements = 0;

    // The taller label concerns the probe's siblings, and opacity has no influence on size.
    // Neither gives a reason to measure the probe again.
    root->Query<Label>()->SetText("two\nlines");
    probe->EditStyle().opacity = 0.5f;
    test::Frames();
    EXPECT_EQ(probe->measurements, 0);
    // The frame run above has already absorbed both changes, so these three frames have nothing
    // left to do.
    EXPECT_EQ(test::CountAllocations([] { test::Frames(3); }), 0);
}

TEST(DocumentStyle, LaterRulesBeatEarlierOnesAndOwnValuesBeatAll) {
    const auto root =
        test::ShowDocument(
            R"(<Element name="box"><Element><Label name="deep"/></Element><Label name="near"/></Element>)",
            R"(<Rule for="#box" fontSize="20" opacity="0.5"/>
                                            <Rule for=".on .label, .unused" color="#ff0000" paddingLeft="7"/>
                                            <Rule for="#box.on > .label" color="#00ff00"/>)")
            .Root();
    // Both references are kept across the changes below and read again after frames have run, so
    // they must go on showing the current resolved style.
    const Style& deep = root->Query("deep")->ResolvedStyle();
    const Style& near = root->Query("near")->ResolvedStyle();
    // The font size set on the box is inherited by the nested label, while opacity is not and
    // stays at 1.
    EXPECT_EQ(*deep.fontSize, 20);
    EXPECT_EQ(*deep.opacity, 1);
    EXPECT_NE(*deep.color, Colors::red);

    // With this class both later rules start to match. The deep label is no direct child of the
    // box, so only the red rule applies to it; the near one matches both, and the later green
    // wins.
    root->Query("box")->AddClass("on");
    root->Query("deep")->EditStyle().padding.left = 1;
    test::Frames();
    EXPECT_EQ(*deep.color, Colors::red);
    EXPECT_EQ(*near.color, Colors::green);
    EXPECT_EQ(*deep.padding.left, 1);

    // Unsetting the label's own value uncovers the rule's 7 again, which differs from setting it
    // to 0.
    root->Query("deep")->EditStyle().padding.left.Unset();
    test::Frames();
    EXPECT_EQ(*deep.padding.left, 7);
}

TEST(DocumentFile, NamesWhatIsWrongAndWhere) {
    test::StartEngine();
    test::WriteAsset("selector.xml", "<StyleSheet>\n<Rule for='.a >' width='1'/></StyleSheet>");
    test::WriteAsset("property.xml", "<StyleSheet>\n<Rule for='.a' wide='1'/></StyleSheet>");
    const std::pair<const char*, const char*> cases[] = {
        {"<Document>\n<Knob/></Document>", ".xml:2: No Element named 'Knob'"},
        {"<Document>\n<Label colour='#ffffff'/></Document>", ".xml:2: Label has no field or style property 'colour'"},
        {"<Document>\n<Label width='wide'/></Document>", ".xml:2: width: "},
        {"<Document styleSheets='none'/>", ".xml:1: There is no StyleSheet named 'none'"},
        {"<Document styleSheets='selector'/>", "selector.xml:2: '.a >' is not a selector"},
        {"<Document styleSheets='property'/>", "property.xml:2: There is no style property 'wide'"},
    };
    for (int i = 0; const auto& [xml, message] : cases) {
        const std::string name = "layout" + std::to_string(i++);
        test::WriteAsset(name + ".xml", xml);
        // Only a part of the message is compared, so the folder in front of the file name does not
        // matter. For a faulty sheet the error must name the sheet, not the document using it.
        EXPECT_THAT([&] { Resources::Find<DocumentLayout>(name); },
                    testing::ThrowsMessage<FormatError>(HasSubstr(message)));
    }
    // An asset that does not exist is reported by a null result, in contrast to the exceptions for
    // malformed ones.
    EXPECT_EQ(Resources::Find<DocumentLayout>("missing"), nullptr);
}

}  // namespace
}  // namespace sw::Doc

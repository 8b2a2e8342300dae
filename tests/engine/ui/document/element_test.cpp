/*
 * Checks the document UI from single elements up to the painted picture. Elements are shared
 * objects held in a tree; they raise changes, run timed jobs while attached, and are laid out and
 * drawn by a Document. The tests with a document show one, act on its tree by code or simulated
 * taps, and read back counts, screen rectangles or pixels.
 */
#include <gmock/gmock.h>

#include "base/type_builder.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/document/immediate_pass.h"
#include "engine/ui/document/widgets.h"
#include "support/engine/document.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::Doc {
namespace {

using testing::ElementsAre;

TEST(DocumentElement, KeepsItsChildrenInOrderAndInOnePlace) {
    const auto foldout = std::make_shared<Foldout>("Title");
    const auto last = foldout->AddNew<Label>("last");
    const auto first = std::make_shared<Button>("first");
    first->AddClass("wanted");
    foldout->Insert(0, first);
    EXPECT_THAT(foldout->Children(), ElementsAre(first, last));
    EXPECT_EQ(foldout->Query({}, "wanted"), first);
    // The class matches, but the element is a Button, so asking for a Label finds nothing.
    EXPECT_EQ(foldout->Query<Label>({}, "wanted"), nullptr);

    // Adding an element that is already a child moves it to the end and does not list it twice.
    foldout->Add(first);
    EXPECT_THAT(foldout->Children(), ElementsAre(last, first));
    // The foldout is the button's parent, so this would close a loop in the tree.
    EXPECT_THROW(first->Add(foldout), ArgumentError);
    EXPECT_THROW(foldout->RemoveAt(2), ArgumentError);

    // The header is not among the Children, so Clear leaves what is in it alone.
    foldout->Header().Add(first);
    foldout->Clear();
    EXPECT_EQ(last->Parent(), nullptr);
    EXPECT_EQ(first->Parent(), &foldout->Header());
}

TEST(DocumentElement, RaisesEachRealChangeInOrder) {
    const auto slider = std::make_shared<Slider>("", 0, 10);
    std::vector<std::pair<float, float>> heard;
    // Sets the value from within the event. The second subscriber must still hear 0 to 2.25 before
    // 2.25 to 2, so the inner change has to wait until the outer one has reached everyone.
    slider->changed.Subscribe([&](const Change<float>& change) { slider->SetValue(std::round(change.value)); });
    slider->changed.Subscribe([&](const Change<float>& change) { heard.emplace_back(change.previous, change.value); });

    slider->SetValue(2.25f);
    slider->SetValue(2);
    slider->SetValueWithoutNotify(4);
    // 99 is cut to 10, giving 4 to 10, as the silent 4 counts as the previous value. 98 is cut to
    // 10 as well and raises nothing; the narrower range then forces 10 to 5.
    slider->SetValue(99);
    slider->SetValue(98);
    slider->SetRange(0, 5);
    EXPECT_THAT(heard,
                ElementsAre(std::pair(0.f, 2.25f), std::pair(2.25f, 2.f), std::pair(4.f, 10.f), std::pair(10.f, 5.f)));
}

TEST(DocumentElement, RunsJobsOnRealTimeOnlyWhileAttached) {
    const auto root = test::ShowDocument().Root();
    // Stops scaled time, so a job that runs must be going by real time.
    Clock::SetTimeScale(0);
    const auto element = std::make_shared<Element>();
    int runs = 0;
    const Ref<Job> job = element->Every(100, [&] { ++runs; });
    test::Seconds(1);
    EXPECT_EQ(runs, 0);

    root->Add(element);
    // Runs fall at 0, 100 and so on up to 900 milliseconds, which makes 10; 0.95 seconds ends well
    // between two of them.
    test::Seconds(0.95);
    EXPECT_EQ(runs, 10);
    element->RemoveFromParent();
    test::Seconds(1);
    root->Add(element);
    // The second spent detached is not made up for: one run follows, not ten.
    test::Frames(3);
    EXPECT_EQ(runs, 11);

    job->Stop();
    EXPECT_FALSE(job);
    // The job removes its own element while it is running, which must not upset the loop that runs
    // it.
    root->AddNew()->Every(0, [&] { root->Clear(); });
    test::Seconds(1);
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST(Document, SurvivesAClickThatDestroysItAndRebuildsItsTree) {
    Document& document = test::ShowDocument(R"(<Element name="output"/><Button name="close" text="Close"/>)");
    const auto console = document.Root()->Query("output")->AddNew<Label>("kept");
    // A Ref does not keep the button alive, so it can show that the click destroyed it. The
    // console label is held by the test and outlives its tree.
    const Ref<Element> close = document.Root()->Query("close");
    close->clicked.Subscribe([&] { document.SetEnabled(false); });
    test::Tap("close");
    EXPECT_FALSE(close);
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_FALSE(console->IsAttached());

    document.SetEnabled(true);
    // Enabling builds a new tree from the markup, which knows nothing of the label added by code.
    EXPECT_FALSE(test::IsShown("kept"));
    document.Root()->Query("output")->Add(console);
    EXPECT_TRUE(test::IsShown("kept"));

    // Keeps only the plain pointer, so the tree alone owns the toggle that is destroyed during its
    // own event.
    const auto fatal = document.Root()->AddNew<Toggle>("Fatal").get();
    fatal->changed.Subscribe([&] { document.Object().DestroyImmediate(); });
    test::Tap("Fatal");
    EXPECT_FALSE(test::IsShown("kept"));
}

TEST(Document, FollowsItsReferenceDpiAndTheScreen) {
    Document& document =
        test::ShowDocument(R"(<Button name="b" width="40" height="20" margin="0" minHeight="0" scale="0.5"/>)");
    int clicks = 0;
    document.Root()->Query("b")->clicked.Subscribe([&] { ++clicks; });
    // At 1.5 pixels per unit the unscaled button takes 60 by 30 pixels in the top left corner,
    // centred on (30, 945) with y counted upwards. The scale of 0.5 about that centre leaves 30 by
    // 15. The tap at x = 10 hits the unscaled box only and must not click.
    EXPECT_EQ(test::ItemOnScreen("b").rect, (Rect{{15, 937.5f}, {45, 952.5f}}));
    test::TapAt({10, 945});
    EXPECT_EQ(clicks, 0);

    document.GetPanelSettings()->referenceDpi = 80;
    Screen::Set({1080, 2400});
    // Now there are 6 pixels per unit: 240 by 120 unscaled, centred on (120, 2340), and half of
    // that after the scale.
    EXPECT_EQ(test::ItemOnScreen("b").rect, (Rect{{60, 2310}, {180, 2370}}));
    test::TapAt({175, 2315});
    EXPECT_EQ(clicks, 1);
}

TEST(Document, PaintsClippedBoxesAndThenTheImmediatePass) {
    test::ShowDocument(R"(<Element width="40" height="40" overflow="Hidden">
                            <Element width="80" height="80" backgroundColor="7 0 0 7"/>
                          </Element>)");
    const auto texture = std::make_shared<Texture>(1, 2);
    // Keeps the two pixels apart; smoothing would blend green into blue.
    texture->filter = TextureFilter::Point;
    texture->SetPixel(0, 0, Colors::blue);
    texture->SetPixel(0, 1, Colors::green);
    ImmediatePass::Drawing().Subscribe(
        [texture](ImmediatePass& pass) { pass.DrawTexture({{0, 0}, {20, 20}}, texture); });

    const Texture picture(test::Screenshot(test::DataFolder() / "frame.png"));
    const auto shows = [&](int x, int fromTop, Color color) {
        // Pixel rows are counted from the bottom, hence the flip. The texture's upper row is its
        // second, so green comes out on top.
        return test::IsNear(Color32::From(picture.Pixel(x, picture.Height() - 1 - fromTop)), color);
    };
    EXPECT_TRUE(shows(10, 5, Colors::green));
    EXPECT_TRUE(shows(10, 15, Colors::blue));
    // The outer box cuts the red off at 40 units, or 60 pixels at 1.5 pixels per unit: 50 lies
    // inside and 70 outside.
    EXPECT_TRUE(shows(50, 50, Colors::red));
    EXPECT_FALSE(shows(70, 50, Colors::red));
}

}  // namespace
}  // namespace sw::Doc

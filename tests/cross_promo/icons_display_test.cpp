/*
 * Drives promotional icons through two presentations: single displays placed on a canvas and an
 * overlay that fills the slots of a document layout. The fixtures start cross promotion with a
 * "default" placement. Offer then queues games and writes their pictures to disk, and this has to
 * happen before a canvas or scene is loaded, because the displays ask for their games once they
 * run. Loading is asynchronous, so the tests step frames until something is visible and then read
 * ads, group alpha and inline styles. The two demo tests skip the fixtures and run the packaged
 * scene against the sandbox's server.
 */
#include <set>

#include <gmock/gmock.h>

#include "base/files.h"
#include "cross_promo/icons/interactive_icons.h"
#include "cross_promo/icons/interactive_icons_display.h"
#include "cross_promo/register_types.h"
#include "engine/input/ui_router.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/document/document.h"
#include "engine/ui/image.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

class IconsDisplayTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        StartCrossPromo(
            CrossPromoConfig(R"("interactiveIconsConfiguration": {"defaultPlacementIdentifier": "default"})"));
    }
    void TearDown() override {
        // The test plays the downloader: the sandbox has none of the creatives.
        TakeErrors("HTTP status 404");
        TakeErrors("[CP]");
    }

    /// Games whose icons are on the phone; a game named "broken" has a picture that cannot be read.
    static void Offer(std::initializer_list<const char*> games) {
        // Needs the running cross promotion from SetUp. The waterfall data must go in first, since
        // it fills the "default" queue whose ads are given their files below.
        auto& controller = *CrossPromo().GetAdUnitController(AdUnit::InteractiveIcon);
        std::vector<WaterfallEntry> entries;
        for (const char* game : games) entries.push_back(EntryFor(game, "default"));
        controller.SetWaterfallsData(entries);
        const auto& queue = dynamic_cast<InteractiveIconsController&>(controller).Queues().at("default");
        for (const AdDataPtr& ad : queue->Ads()) {
            const std::filesystem::path path = DataFolder() / (ad->name + ".png");
            Texture picture(4, 4);
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) picture.SetPixel(x, y, Color{0.2f, 0.6f, 0.9f, 1});
            }
            // Each ad gets a real file, so that "broken" fails at reading the picture and not at
            // finding it.
            WriteFileAtomically(path, ad->name == "broken" ? std::string("not a picture") : picture.EncodePng());
            // Pointing the ad at a file on the phone stands in for a finished download.
            ad->CurrentVideoAsset()->LocalUri = path.string();
        }
    }

    static InteractiveIconsUiSingleDisplay& Display(std::string_view name) {
        return Find<InteractiveIconsUiSingleDisplay>(name);
    }
    // Returns "none" for a display without an ad, so an empty display can be compared like any
    // other and no null is dereferenced.
    static std::string GameOf(std::string_view display) {
        const auto& ad = Display(display).Ad();
        return ad ? ad->Info().PromotedAppId() : "none";
    }
};

// The displays stand in the order Third, First, Second, which differs from their priorities 3, 1,
// 2, so a choice by document order would show up in the tests. They do not overlap: at 150 wide
// and 170 apart, First covers x from -75 to 75 and Second from 95 to 245, inside the row's -250 to
// 250. The row's own CanvasGroup is handed to the IconContainer, which fades the row as a whole.
constexpr std::string_view threeDisplays = R"(
    <Ui name="Row" size="500 160"><CanvasGroup/><IconContainer canvasGroup="@Row"/>
      <Ui name="Third" at="-170 0" size="150 150"><RawImage/><CanvasGroup/>
        <InteractiveIconsUiSingleDisplay priority="3" image="@Third" canvasGroup="@Third"/></Ui>
      <Ui name="First" at="0 0" size="150 150"><RawImage/><CanvasGroup/>
        <InteractiveIconsUiSingleDisplay priority="1" image="@First" canvasGroup="@First"/></Ui>
      <Ui name="Second" at="170 0" size="150 150"><RawImage/><CanvasGroup/>
        <InteractiveIconsUiSingleDisplay priority="2" image="@Second" canvasGroup="@Second"/></Ui>
    </Ui>)";

// Two games for three displays leave priority 3 empty. The test then follows the row's group: it
// stays at alpha 1 while one display is visible, drops to 0 with the last one and returns with the
// next.
TEST_F(IconsDisplayTest, TheLowerPrioritiesGetTheGamesAndATapMovesOnToAnother) {
    Offer({"g1", "g2"});
    LoadCanvas(threeDisplays);
    ASSERT_TRUE(RunUntil([] { return Display("First").IsVisible() && Display("Second").IsVisible(); }));
    // Gives Third some frames in which it could still appear before it is checked to be empty.
    Frames(5);
    EXPECT_EQ(GameOf("First"), "com.sandbox.g1");
    EXPECT_EQ(GameOf("Second"), "com.sandbox.g2");
    EXPECT_FALSE(Display("Third").IsVisible());
    EXPECT_EQ(Find<CanvasGroup>("Third").alpha, 0);
    EXPECT_EQ(Find<CanvasGroup>("Row").alpha, 1);

    // The hidden one lies over nothing that it could open.
    Display("Third").OnPointerClick(Touch{});
    Frames(2);
    EXPECT_EQ(CountLogged("has been clicked."), 0);

    // Every game has a live icon, so the tapped display has none to show next.
    Tap("First");
    EXPECT_EQ(CountLogged("has been clicked."), 1);
    EXPECT_FALSE(Display("First").IsVisible());
    // The tap released g1 from First without putting another ad in its place, while Second still
    // holds g2.
    EXPECT_EQ(GameOf("First"), "none");
    EXPECT_EQ(Find<CanvasGroup>("Row").alpha, 1);

    // Second was the last visible display, so hiding it must also switch off the row, input
    // included.
    Display("Second").Hide();
    EXPECT_EQ(Find<CanvasGroup>("Row").alpha, 0);
    EXPECT_FALSE(Find<CanvasGroup>("Row").interactable);
    // Showing asks for an ad anew. The tapped icon no longer holds g1 and Second keeps g2 while
    // hidden, so g1 is the one to come back.
    Display("First").Show();
    ASSERT_TRUE(RunUntil([] { return Display("First").IsVisible(); }));
    EXPECT_EQ(GameOf("First"), "com.sandbox.g1");
    EXPECT_EQ(Find<CanvasGroup>("Row").alpha, 1);
}

TEST_F(IconsDisplayTest, AHiddenDisplayStaysHiddenWhenItsPictureArrives) {
    Offer({"g1"});
    LoadCanvas(threeDisplays);
    // Hides the display before any frame has run, so the request for its picture is still ahead or
    // under way.
    Display("First").Hide();
    Frames(20);
    // The ad arrives all the same. Hiding holds back the showing, not the loading, and the row
    // stays at alpha 0 because the only game sits in a hidden display.
    EXPECT_NE(Display("First").Ad(), nullptr);
    EXPECT_FALSE(Display("First").IsVisible());
    EXPECT_EQ(Find<CanvasGroup>("Row").alpha, 0);
}

// Adds an overlay scene to the base fixture, with a layout whose number of slots each test
// chooses.
class IconsOverlayTest : public IconsDisplayTest {
protected:
    // Call Offer first, since showIconsOnStart makes the overlay prepare its icons by itself. The
    // layout must be written before the scene, whose Document refers to it by name. The scene asks
    // for an iconCount of 2 whatever the slots, which lets a test see the layout's count win. The
    // returned reference belongs to the loaded scene.
    static InteractiveIconsUiOverlay& ShowOverlay(int slots) {
        std::string elements;
        for (int i = 0; i < slots; ++i) elements += R"(<Element class="icon"/>)";
        WriteAsset("icons_layout.xml", "<Document><SafeArea>" + elements + "</SafeArea></Document>");
        LoadScene(R"(<Object name="Overlay">
                       <Document layout="icons_layout"><panelSettings referenceDpi="160"/></Document>
                       <InteractiveIconsUiOverlay iconCount="2" showIconsOnStart="true" overrideIconSizeInLayout="true"/>
                     </Object>)");
        return Find<InteractiveIconsUiOverlay>("Overlay");
    }
    static std::vector<bool> Showing(const InteractiveIconsUiOverlay& overlay) {
        std::vector<bool> showing;
        for (const auto& slot : overlay.Slots()) {
            // A slot counts as showing when its background is both set and not null. The order
            // matters, because the value may be read only after IsSet.
            showing.push_back(slot->InlineStyle().backgroundImage.IsSet() && *slot->InlineStyle().backgroundImage);
        }
        return showing;
    }
    static bool RootVisible() { return Find<Doc::Document>("Overlay").Root()->InlineStyle().visible; }
};

TEST_F(IconsOverlayTest, FillsEverySlotItCanAndCountsAFailedPictureAsEmpty) {
    Offer({"g1", "broken", "g3"});
    InteractiveIconsUiOverlay& overlay = ShowOverlay(5);
    ASSERT_TRUE(RunUntil([] { return RootVisible(); }));
    // The five slots of the layout have replaced the 2 from the scene.
    EXPECT_EQ(overlay.iconCount, 5);
    // Ads keep their queue order: slot 0 has g1, slot 1 the unreadable picture, slot 2 g3, and the
    // last two have no game left.
    EXPECT_THAT(Showing(overlay), ElementsAre(true, false, true, false, false));
    // 160 * 15 / 25.4 is about 94.49: 15 mm, at 25.4 mm to the inch, on a panel with 160 units to
    // the inch.
    EXPECT_NEAR((*overlay.Slots()[0]->InlineStyle().width).value, 160 * 15 / 25.4, 0.01);

    // Unloading forgets the preparation itself, so Ads has no value rather than an empty list, and
    // any id is answered with -1.
    overlay.UnloadAll();
    EXPECT_FALSE(overlay.Ads().has_value());
    EXPECT_EQ(overlay.GetDisplayIndexForId("anything"), -1);
    EXPECT_FALSE(RootVisible());
    overlay.ShowAll();
    ASSERT_TRUE(RunUntil([] { return RootVisible(); }));
    // Ads has one entry per slot, filled or not, while the controller counts live icons: three
    // games, the one with the unreadable picture included.
    EXPECT_EQ(overlay.Ads()->size(), 5u);
    const auto& controller = CrossPromo().GetAdUnitController(AdUnit::InteractiveIcon);
    EXPECT_EQ(dynamic_cast<InteractiveIconsController&>(*controller).Icons().size(), 3u);
}

TEST_F(IconsOverlayTest, AShowAfterAnEmptyPreparationPreparesAgain) {
    Offer({"g1"});
    // Held elsewhere, the only game gives the overlay no icon.
    const AdPtr held = CrossPromo().GetAd(AdUnit::InteractiveIcon);
    ASSERT_NE(held, nullptr);
    InteractiveIconsUiOverlay& overlay = ShowOverlay(2);
    // Ads gets a value once the preparation has ended, even if it found nothing. Waiting for the
    // root to be visible would never end here.
    ASSERT_TRUE(RunUntil([&] { return overlay.Ads().has_value(); }));
    Frames(3);
    EXPECT_FALSE(RootVisible());

    // Destroying the held icon frees g1. ShowAll must then ask again and not reuse the empty
    // result.
    held->Destroy();
    overlay.ShowAll();
    ASSERT_TRUE(RunUntil([] { return RootVisible(); }));
    EXPECT_THAT(Showing(overlay), ElementsAre(true, false));
}

TEST_F(IconsOverlayTest, TheSafeAreaKeepsClearOfWhatThePhoneCovers) {
    Offer({"g1"});
    ShowOverlay(1);
    ASSERT_TRUE(RunUntil([] { return RootVisible(); }));
    // Turns the margins from panel units into screen pixels, as left, top, right, bottom. At 320
    // dpi the scale is 320 / 160 = 2, so a margin of 5 units reads as 10 pixels. The scene must be
    // loaded, because the root is looked up at each call.
    const auto margins = [] {
        const auto area = Find<Doc::Document>("Overlay").Root()->QueryAll<SafeArea>().at(0);
        const auto& margin = area->InlineStyle().margin;
        const float scale = Screen::Dpi() / 160;
        return std::vector{(*margin.left).value * scale, (*margin.top).value * scale, (*margin.right).value * scale,
                           (*margin.bottom).value * scale};
    };
    Frames(2);
    EXPECT_THAT(margins(), Each(FloatNear(0, 0.01)));

    // Each edge apart, so that no two can be swapped unseen.
    SetSwitch("safe_area 10 96 20 48");
    Frames(2);
    EXPECT_THAT(margins(),
                ElementsAre(FloatNear(10, 0.01), FloatNear(96, 0.01), FloatNear(20, 0.01), FloatNear(48, 0.01)));
    // Three edges go back to 0, which shows that margins shrink again and do not just grow.
    SetSwitch("safe_area 0 0 0 30");
    Frames(2);
    EXPECT_THAT(margins(),
                ElementsAre(FloatNear(0, 0.01), FloatNear(0, 0.01), FloatNear(0, 0.01), FloatNear(30, 0.01)));
}

/// Over the sandbox's server, with the packaged configuration and the demo scene.
TEST(IconsDemoTest, TwoGamesFillTheFirstTwoDisplaysAndTheAnimatedIconMoves) {
    ShowInfoLines();
    // Marking this game as installed leaves two for the three displays. The next test omits the
    // switch and so has a third game for the overlay.
    SetSwitch("installed com.sandbox.tinytram");
    // The scene names these component types, so they have to be registered before it is loaded.
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices();
    Scenes::Load("scenes/cross_promo_demo");
    const auto display = [](std::string_view name) -> InteractiveIconsUiSingleDisplay& {
        return Find<InteractiveIconsUiSingleDisplay>(name);
    };
    ASSERT_TRUE(RunUntil([&] { return display("Icon1").IsVisible() && display("Icon2").IsVisible(); }, 20));
    const std::string first = display("Icon1").Ad()->Info().PromotedAppId();
    const std::string second = display("Icon2").Ad()->Info().PromotedAppId();
    EXPECT_NE(first, second);
    // Compared without order, because which game lands in which display is not fixed.
    EXPECT_THAT((std::vector{first, second}),
                UnorderedElementsAre("com.sandbox.orbitorchard", "com.sandbox.lanternlane"));
    EXPECT_FALSE(display("Icon3").IsVisible());
    EXPECT_EQ(Find<CanvasGroup>("IconRow").alpha, 1);
    // The scene's video square counts impressions of its own.
    EXPECT_TRUE(RunUntil(
        [] {
            // Filters by ad unit and expects one impression for each of the two visible icons.
            return std::ranges::count_if(TheJournal().Requests("impression?game="), [](const auto& request) {
                       return request.path.contains("unit=interactiveIcons");
                   }) == 2;
        },
        5));
    // The animated icon belongs to one known game, so its display is found from the game seen in
    // Icon1.
    InteractiveIconsUiSingleDisplay& animated = display(first == "com.sandbox.orbitorchard" ? "Icon1" : "Icon2");
    ASSERT_TRUE(RunUntil([&] { return animated.Ad()->Display()->frames.size() > 1; }, 200));
    // Collects texture addresses over 60 frames. A still icon would give one, and more than 3
    // means that the animation advanced several times.
    std::set<const Texture*> shown;
    for (int frame = 0; frame < 60; ++frame) {
        shown.insert(animated.image->texture.get());
        Frames();
    }
    EXPECT_GT(shown.size(), 3u);
}

TEST(IconsDemoTest, TheOverlayTakesThePointerOnlyOverItsIcons) {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices();
    Scenes::Load("scenes/cross_promo_demo");
    // The third game is left for the overlay, whose row spans most of the screen's width.
    Tap("ShowOverlayButton");
    ASSERT_TRUE(RunUntil([] { return Find<Doc::Document>("IconOverlay").Root()->InlineStyle().visible; }, 20));
    ASSERT_TRUE(CanTap("OverlayIcon1"));
    // The overlay's surface is looked up at an icon's centre, then at the same height in the
    // middle of the screen, so just the horizontal position differs.
    const Vec2 icon = ItemOnScreen("OverlayIcon1").rect.Center();
    const UiSurface* const overlay = UiRouter::SurfaceAt(icon);
    ASSERT_NE(overlay, nullptr);
    // Between the second and the third of its four places.
    EXPECT_NE(UiRouter::SurfaceAt({Screen::Area().Center().x, icon.y}), overlay);
}

}  // namespace
}  // namespace sw::test

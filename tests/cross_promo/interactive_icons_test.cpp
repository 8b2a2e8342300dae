/*
 * Checks the icons below the user interface: how the controller hands out games, what events and
 * impressions an icon produces, and how IconDisplay loads, animates and refuses pictures. The
 * fixture starts cross promotion for each test, and Offer or SetWaterfallsData must fill the queue
 * before an icon is requested. GIF decoding runs on a worker thread while its results are reported
 * as frames run, so these tests wait for the worker first and then step frames. Tests that need a
 * file write it into the data folder themselves.
 */
#include "cross_promo/icons/interactive_icons.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/render/texture.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine_run.h"
#include "support/gif_writer.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

/// A GIF of three 1 x 1 frames, red, green and blue, shown for 100, 300 and 500 ms.
std::string ThreeFrameGif() {
    // The lengths are passed explicitly because the data contains zero bytes, at which a plain
    // string literal would end.
    std::string file = std::string("GIF89a\x01\0\x01\0\xF1\0\0", 13);
    file += std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12);
    for (const int frame : {0, 1, 2}) {
        // GIF delays count hundredths of a second: 10, 30 and 50 for the three frames. Each fits
        // in one byte, and the first of the zeros that follow is its high byte.
        const int delay = 10 + frame * 20;
        file += std::string("\x21\xF9\x04\x04", 4) + static_cast<char>(delay) + std::string("\0\0\0", 3);
        // Clear, the index, end: three 3-bit codes.
        const int bits = 4 | (frame << 3) | (5 << 6);
        // Nine bits need two bytes, low byte first. For frame 1 they are 4 + 8 + 320 = 332,
        // written as 76 and 1.
        file += std::string(",\0\0\0\0\x01\0\x01\0\0\x02\x02", 12) + static_cast<char>(bits & 255) +
                static_cast<char>(bits >> 8) + std::string("\0", 1);
    }
    return file + ";";
}

// Starts cross promotion without a configuration of its own and reaches the controller directly,
// with no displays in between.
class InteractiveIconsTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        StartCrossPromo();
    }

    static InteractiveIconsController& Controller() {
        return dynamic_cast<InteractiveIconsController&>(*CrossPromo().GetAdUnitController(AdUnit::InteractiveIcon));
    }
    /// Games whose icons are already on the phone.
    static void Offer(std::initializer_list<const char*> games) {
        std::vector<WaterfallEntry> entries;
        for (const char* game : games) entries.push_back(EntryFor(game, "default"));
        Controller().SetWaterfallsData(entries);
        for (const AdDataPtr& ad : Controller().Queues().at("default")->Ads()) {
            // Sets just the path and writes no file. That is enough for tests about which game is
            // handed out, as they never show the icon.
            ad->CurrentVideoAsset()->LocalUri = (DataFolder() / (ad->name + ".png")).string();
        }
    }
    static std::string GameOf(const AdPtr& ad) {
        // Gives "none" for a null ad, so a refused request can be compared like a game's name.
        return ad ? std::dynamic_pointer_cast<InteractiveIcon>(ad)->Info().PromotedAppId() : "none";
    }
    static std::string WriteFile(const std::string& name, const std::string& content) {
        const std::filesystem::path path = DataFolder() / name;
        WriteFileAtomically(path, content);
        return path.string();
    }
};

// A game with a live icon is passed over until that icon is destroyed. The three requests
// therefore walk through g1, g2 and g3, although one of them names a placement other than the
// queue's.
TEST_F(InteractiveIconsTest, GivesEachPromotedGameToOneLiveIconAndTriesEachAdOnce) {
    Offer({"g1", "g2", "g3"});
    InteractiveIconsController& controller = Controller();
    const AdPtr first = controller.GetAdForPlacement("default");
    EXPECT_EQ(GameOf(first), "com.sandbox.g1");
    EXPECT_EQ(GameOf(controller.GetAdForPlacement("default")), "com.sandbox.g2");
    EXPECT_EQ(GameOf(controller.GetAdForPlacement("elsewhere")), "com.sandbox.g3");
    // Every game has a live icon: one pass over the queue, then none.
    EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr);
    EXPECT_EQ(controller.Icons().size(), 3u);

    // Destroying twice is allowed: both calls log a line, but just one icon leaves the list, from
    // 3 to 2. Its game can then be given out again.
    first->Destroy();
    first->Destroy();
    EXPECT_EQ(CountLogged("has been unloaded."), 2);
    EXPECT_EQ(controller.Icons().size(), 2u);
    EXPECT_EQ(GameOf(controller.GetAdForPlacement("default")), "com.sandbox.g1");
    TakeErrors("[CP]");
}

TEST_F(InteractiveIconsTest, AnIconCountsOneImpressionHidesOnlyWhenSeenAndKeepsWhatItsClickGave) {
    WaterfallEntry entry = EntryFor("g1", "default");
    // The impression goes to the sandbox's server, whose journal lets the test count the requests.
    entry.impressionUrls = {TheServers().Url() + "/cp/track/impression?game=g1"};
    Controller().SetWaterfallsData({entry});
    Texture picture(2, 2);
    const std::string path = WriteFile("g1.png", picture.EncodePng());
    // Setting the waterfall data creates the queued ads, so the path can be filled in only after
    // it, and must be there before the icon is requested.
    Controller().Queues().at("default")->Ads()[0]->CurrentVideoAsset()->LocalUri = path;
    const auto icon = std::dynamic_pointer_cast<InteractiveIcon>(Controller().GetAdForPlacement("default"));
    ASSERT_TRUE(icon);
    std::vector<std::string> events;
    icon->shown.Subscribe([&] { events.emplace_back("shown"); });
    icon->hidden.Subscribe([&] { events.emplace_back("hidden"); });
    icon->clicked.Subscribe([&] { events.emplace_back("clicked"); });
    const auto impressions = [] { return TheJournal().Requests("/cp/track/impression?game=g1").size(); };

    // Nothing has been shown yet, so this must not raise a hidden event. The list of events
    // checked further down starts with "shown".
    icon->Hide();
    icon->Show();
    ASSERT_TRUE(RunUntil([&] { return icon->IsVisible(); }, 5));
    // Shown again, as by a display that loads it anew: still the one impression.
    icon->Show();
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 5));
    ASSERT_TRUE(RunUntil([&] { return impressions() == 1; }, 5));
    // Of the two calls the first hides the icon and the second finds it hidden already, so one
    // event is expected.
    icon->Hide();
    icon->Hide();
    EXPECT_THAT(events, ElementsAre("shown", "shown", "hidden"));

    // The icon is hidden at this point and still takes the click. The fourth event follows
    // "shown", "shown" and "hidden".
    icon->Click();
    ASSERT_TRUE(RunUntil([&] { return events.size() == 4; }, 5));
    EXPECT_EQ(events.back(), "clicked");
    EXPECT_TRUE(icon->DisplayedAdInfo()->AlreadyClicked());
    // A second one would have been answered within the second.
    EXPECT_FALSE(RunUntil([&] { return impressions() > 1; }, 1));

    // Destroying drops the texture and the readiness, and the icon reports itself as unloaded from
    // then on.
    icon->Destroy();
    EXPECT_EQ(icon->Tex(), nullptr);
    EXPECT_FALSE(icon->IsReady());
    EXPECT_TRUE(icon->IsUnloaded());
    // The downloader finds none of the creatives: the test put the picture in place.
    TakeErrors("HTTP status 404");
}

TEST_F(InteractiveIconsTest, CyclesTheFramesOfAGifByTheirDelays) {
    const std::string path = WriteFile("icon.gif", ThreeFrameGif());
    int shown = 0;
    // A success adds 1 and a failure 100, so a single number tells both counts: 1 is one success,
    // 100 one failure and 101 one of each.
    IconDisplay display(Halvex::Core::GetService<Halvex::IComponentHostService>().Get(), "icon", path,
                        [&](bool success) { shown += success ? 1 : 100; });
    // Decoded by a worker, which a busy machine may not run for a while.
    ASSERT_TRUE(RunUntilOtherThreads([&] { return display.frames.size() == 3; }));
    EXPECT_EQ(shown, 1);
    const auto colour = [&] { return display.Tex->Content().At(0, 0); };
    // Advances in steps of 0.05 s until the colour changes and returns the time that took. The
    // limit of 2 s ends the loop if the animation stands still.
    const auto stepUntilChange = [&] {
        const Color32 before = colour();
        double waited = 0;
        while (colour() == before && waited < 2) {
            Seconds(0.05);
            waited += 0.05;
        }
        return waited;
    };
    // The still picture shows first; then the frames go round, each a little over its delay.
    stepUntilChange();
    // The first change is not timed, because the wait began at an unknown point of the red frame.
    // From green on, each wait covers a whole frame.
    EXPECT_EQ(colour(), (Color32{0, 255, 0, 255}));
    // Waits are multiples of 0.05 s, so the tolerance accepts 0.30, 0.35 and 0.40 for the delay of
    // 300 ms. The blue frame's 500 ms is checked in the same way.
    EXPECT_NEAR(stepUntilChange(), 0.35, 0.06);
    EXPECT_EQ(colour(), (Color32{0, 0, 255, 255}));
    EXPECT_NEAR(stepUntilChange(), 0.55, 0.06);
    // Red after blue shows that the animation starts over.
    EXPECT_EQ(colour(), (Color32{255, 0, 0, 255}));

    display.Dispose();
    EXPECT_FALSE(display.IsReady());
}

TEST_F(InteractiveIconsTest, AGifWhoseCanvasCostsTooMuchIsRefusedBeforeItsFrames) {
    // The same three pixels on a canvas of 4096 x 4096: each frame would take 64 MB.
    std::string gif = ThreeFrameGif();
    // Bytes 6 to 9 of a GIF hold the canvas width and height, low byte first, so 00 10 reads as
    // 0x1000 = 4096. The frames themselves remain 1 x 1, which leaves the canvas as the sole
    // reason to refuse.
    gif.replace(6, 4, std::string("\0\x10\0\x10", 4));
    const std::string path = WriteFile("huge.gif", gif);
    int shown = 0;
    IconDisplay display(Halvex::Core::GetService<Halvex::IComponentHostService>().Get(), "icon", path,
                        [&](bool success) { shown += success ? 1 : 100; });
    ASSERT_TRUE(RunUntilOtherThreads([&] { return CountLogged("[CP] Gif decoding stopped") > 0; }));
    // The worker logs first, and the display's callback needs frames to run before it can report.
    Frames(3);
    EXPECT_TRUE(display.frames.empty());
    // Exactly one failure and no success, see the counting in the callback.
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(CountLogged("[CP] Gif decoding stopped: A picture of 4096x4096 is refused"), 1);
    EXPECT_EQ(CountLogged("cannot be shown: A picture of 4096x4096 is refused"), 1);
}

// The benchmark times this decoding on its own icon, which must therefore decode whole here, and end up as textures
// within the budget.
TEST_F(InteractiveIconsTest, TheBenchmarksIconDecodesWholeWithinThePictureBudget) {
    // The decoder takes a flag by which it can be stopped. It stays false here, so the decoding
    // runs to its end.
    const std::atomic<bool> stopped = false;
    IconDisplay::DecodedFrames decoded =
        IconDisplay::DecodeFrames(IconArt(benchmarkIcon.width, benchmarkIcon.frames), stopped);
    EXPECT_EQ(decoded.fault, "");
    ASSERT_EQ(decoded.images.size(), static_cast<std::size_t>(benchmarkIcon.frames));
    std::vector<std::shared_ptr<Texture>> textures;
    // Keep ties a texture's share of the picture budget to the texture, and the vector holds the
    // textures alive until the budget is read.
    for (const Halvex::CrossPromo::GifImage& image : decoded.images)
        textures.push_back(decoded.reservation.Keep(image.CreateTexture()));
    // Drops the decoded images and what is left of the reservation, so that the textures alone are
    // counted below.
    decoded = {};
    const std::uint64_t pixels = static_cast<std::uint64_t>(benchmarkIcon.width) * benchmarkIcon.height;
    // Each frame costs four bytes per pixel plus a fixed amount: a 100 x 100 frame would take
    // 40000 + frameBytes. The equality also requires that no other picture is in the budget at
    // this moment.
    EXPECT_EQ(PictureBudget::BytesInUse(), benchmarkIcon.frames * (pixels * 4 + PictureBudget::frameBytes));
}

TEST_F(InteractiveIconsTest, ADisplayDisposedWhileLoadingReportsNothing) {
    const std::string path = WriteFile("icon.gif", ThreeFrameGif());
    int reports = 0;
    IconDisplay display(Halvex::Core::GetService<Halvex::IComponentHostService>().Get(), "icon", path,
                        [&](bool) { ++reports; });
    // Disposed before a single frame has run, while the picture is still loading. The frames that
    // follow give a late result the chance to arrive, and it must neither reach the callback nor
    // fill the frames.
    display.Dispose();
    Frames(10);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(display.frames.empty());
    EXPECT_FALSE(display.IsReady());
}

}  // namespace
}  // namespace sw::test

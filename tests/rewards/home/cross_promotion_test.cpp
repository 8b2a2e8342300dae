#include "rewards/home/promo_banner/cross_promotion.h"

#include <array>

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/storage/folders.h"
#include "engine/system/address_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/core/ui/window_manager.h"
#include "support/engine/ui.h"
#include "support/gif_writer.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using RemoteConfig = KVT::SDKManager::RemoteConfig;

CrossPromotion& Banner() {
    return Find<CrossPromotion>("PromoBanner");
}

void Fetched(bool on, const std::string& gif, const std::string& link = "https://promo.example/season") {
    Platform::TextMap values;
    values["PROMO_VIDEO_CAN_PLAY"] = on ? "true" : "false";
    values["PROMO_VIDEO_LINK"] = gif;
    values["PROMO_OPEN_URL"] = link;
    values["PROMO_VIDEO_SUBTEXT"] = "The season pass is here";
    RemoteConfig::OnFetchSuccess(values);
    Seconds(1);
}

/// From the foot of the home's last row to the foot of its content, in pixels.
float RoomBelowTheLastRow() {
    const float foot = Find("HomeWindow").FindDescendant("Content")->GetComponent<UiRect>()->ScreenRect().min.y;
    return Find<UiRect>("Community").ScreenRect().min.y - foot;
}

/// Of a picture's pixels, to tell the frames apart.
std::size_t HashOf(const Bitmap& picture) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(picture.pixels.data()),
                                                          picture.pixels.size() * sizeof(Color32)));
}

/// The pictures that the frames of `gif` show, in order, told apart by `HashOf`.
std::vector<std::size_t> PicturesOf(const std::string& gif) {
    const GifAnimation animation = GifDecoder::DecodeGif(gif);
    std::vector<std::size_t> pictures;
    Bitmap canvas;
    for (const GifFrame& frame : animation.frames) {
        frame.DrawOnto(canvas);
        pictures.push_back(HashOf(canvas));
    }
    return pictures;
}

/// The frame that the banner shows now, or -1 for none of `pictures`.
int ShownFrame(const std::vector<std::size_t>& pictures) {
    const std::shared_ptr<Texture>& shown = Find<RawImage>("PromoPicture").texture;
    if (!shown) return -1;
    const auto found = std::ranges::find(pictures, HashOf(shown->Content()));
    return found == pictures.end() ? -1 : static_cast<int>(found - pictures.begin());
}

std::string PackagedBanner() {
    return ReadFile(Folders::Packaged() / "sandbox" / "files" / "promo" / "banner.gif");
}

/// The home with its banner, signed in; what would have been opened, in place of the sandbox's browser.
const std::vector<std::string>& ShowHome() {
    SignInHomeGuest(R"(<Include file="rewards/home/overview"/>)");
    static std::vector<std::string> opened;
    AddressOpener::SetHandler([](const std::string& address) { return opened.push_back(address), true; });
    TakeErrors("Firebase service is not initialized");
    WindowManager::Instance()->ShowWindow("OverviewWindow", true);
    TakeErrors("from remote config");
    return opened;
}

TEST(CrossPromotion, PlaysTheBannerInALoopAndOpensItsLink) {
    const std::vector<std::string>& opened = ShowHome();
    EXPECT_FALSE(Banner().IsShown());
    const float withoutBanner = RoomBelowTheLastRow();

    const std::string gif = ServeFile("promo.gif", PackagedBanner());
    Fetched(true, gif);
    TakeErrors("Firebase service is not initialized");
    // The decode runs on a worker, on real time.
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    // A hidden banner takes no room, and the caption lies beside the picture, not on it.
    EXPECT_GT(RoomBelowTheLastRow(), withoutBanner + Find<UiRect>("PromoBanner").ScreenRect().Size().y);
    EXPECT_LE(Find<UiRect>("PromoCaption").ScreenRect().max.y, Find<UiRect>("PromoPicture").ScreenRect().min.y);
    EXPECT_EQ(Banner().frames.size(), 3u);
    EXPECT_EQ(Banner().frames[0].size.x, 600);
    for (int drags = 0; drags < 12 && !IsShown("PromoCaption"); ++drags) Drag("Body", {0, 250});
    Seconds(2);
    EXPECT_EQ(ShownText("PromoCaption"), "The season pass is here");
    const std::vector<std::size_t> pictures = PicturesOf(PackagedBanner());
    std::set<int> shown;
    for (int step = 0; step < 8; ++step) {
        shown.insert(ShownFrame(pictures));
        Seconds(0.2);
    }
    EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2));
    Tap("PromoCaption");
    EXPECT_THAT(opened, testing::ElementsAre("https://promo.example/season"));

    // Another fetch replaces the frames rather than adding to them.
    Fetched(true, gif);
    ASSERT_TRUE(RunUntilOtherThreads([] { return !Banner().frames.empty(); }));
    EXPECT_EQ(Banner().frames.size(), 3u);
    Fetched(false, gif);
    EXPECT_FALSE(Banner().IsShown());
    EXPECT_NEAR(RoomBelowTheLastRow(), withoutBanner, 0.5);
}

// A banner the width of a large phone, with a second and a half of frames: each of them is shown in its turn.
TEST(CrossPromotion, PlaysALongBannerWhole) {
    ShowHome();
    const std::string gif = BannerArt(1080, 360, 48);
    // Before the banner holds its own frames, since two such banners would not fit the budget together.
    const std::vector<std::size_t> pictures = PicturesOf(gif);
    Fetched(true, ServeFile("long.gif", gif));
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    EXPECT_EQ(Banner().frames.size(), 48u);
    std::set<int> shown;
    for (int step = 0; step < 30; ++step) {
        shown.insert(ShownFrame(pictures));
        Seconds(0.1);
    }
    // Looked at every other frame, and never at a picture that is none of them.
    EXPECT_FALSE(shown.contains(-1));
    EXPECT_GE(shown.size(), 20u);
    TakeErrors("Firebase service is not initialized");
}

TEST(CrossPromotion, AGifBeyondThePictureBudgetStaysHiddenAndAScriptLinkIsNotOpened) {
    const std::vector<std::string>& opened = ShowHome();

    // Four frames of 4096 x 4096, the decoder's own limits, in some 50 KB.
    Fetched(true, ServeFile("huge.gif", HugeGif(4096, 4)));
    ASSERT_TRUE(RunUntilOtherThreads([] { return CountLogged("GIF decode failed") > 0; }));
    EXPECT_EQ(TakeErrors("GIF decode failed: A picture of 4096x4096 is refused"), 1);
    EXPECT_FALSE(Banner().IsShown());
    EXPECT_TRUE(Banner().frames.empty());

    Fetched(true, ServeFile("promo.gif", PackagedBanner()), "javascript:alert(1)");
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    for (int drags = 0; drags < 12 && !IsShown("PromoCaption"); ++drags) Drag("Body", {0, 250});
    Seconds(2);
    Tap("PromoCaption");
    EXPECT_THAT(opened, testing::ElementsAre());
    EXPECT_EQ(CountLogged(R"(Refused to open an address of scheme "javascript")"), 1);
    TakeErrors("Firebase service is not initialized");
}

TEST(CrossPromotion, TakesItsRemoteAddressesAsTheyCameWithoutSettingsInThem) {
    ShowHome();
    const std::string gif = ServeFile("promo.gif", PackagedBanner()) + "?key=${rewards.request_key}";
    const std::string link = "https://promo.example/?key=${rewards.request_key}";
    Fetched(true, gif, link);
    EXPECT_EQ(Banner().gifUrl, gif);
    EXPECT_EQ(Banner().openUrl, link);
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    TakeErrors("Firebase service is not initialized");
}

TEST(CrossPromotion, AppliesAFetchThatCameBeforeIt) {
    StartHome();
    Fetched(true, ServeFile("promo.gif", PackagedBanner()));
    SignInHomeGuest(R"(<Include file="rewards/home/overview"/>)");
    TakeErrors("Firebase service is not initialized");
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    EXPECT_EQ(Banner().frames.size(), 3u);
}

TEST(CrossPromotion, StaysHiddenWithoutAGif) {
    SignInHomeGuest(R"(<Include file="rewards/home/overview"/>)");
    TakeErrors("Firebase service is not initialized");
    Fetched(true, ServeFile("promo.gif", "<html>no picture here</html>"));
    ASSERT_TRUE(RunUntilOtherThreads([] { return CountLogged("Not a valid GIF file") > 0; }));
    EXPECT_EQ(TakeErrors("Not a valid GIF file"), 1);
    EXPECT_FALSE(Banner().IsShown());

    std::string broken = PackagedBanner();
    broken.resize(broken.size() / 2);
    Fetched(true, ServeFile("broken.gif", broken));
    ASSERT_TRUE(RunUntilOtherThreads([] { return CountLogged("GIF decode failed") > 0; }));
    EXPECT_EQ(TakeErrors("GIF decode failed"), 1);
    EXPECT_FALSE(Banner().IsShown());

    // Switched off while the download is under way.
    SetSwitch("fail delay 2 path /files/promo.gif");
    const std::string gif = ServeFile("promo.gif", PackagedBanner());
    Fetched(true, gif);
    Fetched(false, gif);
    Seconds(3);
    EXPECT_FALSE(RunUntil([] { return Banner().IsShown(); }, 60));
    EXPECT_TRUE(Banner().frames.empty());
    TakeErrors("Firebase service is not initialized");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

TEST(CrossPromotion, WithoutEitherAddressDownloadsNothingAndHides) {
    ShowHome();
    const std::string gif = ServeFile("promo.gif", PackagedBanner());
    Fetched(true, gif);
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    for (const auto& [picture, link] : {std::pair<std::string, std::string>{gif, ""}, {"", "https://promo.example"}}) {
        TheJournal().Clear();
        Fetched(true, picture, link);
        Seconds(1);
        EXPECT_FALSE(Banner().IsShown()) << picture << " " << link;
        EXPECT_THAT(TheJournal().Requests("promo.gif"), testing::IsEmpty()) << picture << " " << link;
    }
    TakeErrors("Firebase service is not initialized");
}

TEST(CrossPromotion, ShowsEachFrameForItsOwnDelay) {
    ShowHome();
    constexpr Color32 red{255, 0, 0, 255};
    GifFile file{.colours = {red, {0, 255, 0, 255}, {0, 0, 255, 255}, red}};
    // Hundredths of a second, a different time for each frame.
    for (const std::uint8_t colour : {0, 1, 2}) {
        file.images.push_back(
            {.width = 2, .height = 2, .indices = std::vector<std::uint8_t>(4, colour), .delay = 30 * (colour + 1)});
    }
    Fetched(true, ServeFile("timed.gif", WriteGif(file)));
    ASSERT_TRUE(RunUntilOtherThreads([] { return Banner().IsShown(); }));
    ASSERT_EQ(Banner().frames.size(), 3u);
    // Two turns of 1.8 s each, looked at every 0.05 s.
    std::array<int, 3> looks{};
    std::vector<int> order;
    const std::array<Color32, 3> colours{red, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int step = 0; step < 72; ++step) {
        const Color32 shown = Find<RawImage>("PromoPicture").texture->Content().At(0, 0);
        for (int i = 0; i < 3; ++i) {
            if (colours[i] != shown) continue;
            ++looks[i];
            if (order.empty() || order.back() != i) order.push_back(i);
        }
        Seconds(0.05);
    }
    EXPECT_NEAR(looks[0], 12, 2);
    EXPECT_NEAR(looks[1], 24, 2);
    EXPECT_NEAR(looks[2], 36, 2);
    ASSERT_GE(order.size(), 4u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 3);
    TakeErrors("Firebase service is not initialized");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

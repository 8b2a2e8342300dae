/*
 * Checks films from their bytes to the texture that a VideoPlayer draws on. Film encodes frames
 * whose grey tells their number, FrameSequence is tested on good and damaged bytes directly, and
 * the fixture plays films in a scene while time is stepped forward. Grey then tells which frame is
 * shown, and ends counts how often the film reached its end. Errors reach the player's subscribers
 * as well as the engine's list of errors, and the tests take them from that list.
 */
#include "engine/render/video_player.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/url.h"
#include "engine/render/frame_sequence.h"
#include "engine/render/picture_budget.h"
#include "support/engine/hostile_pictures.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;

/// A film of 2 x 2 frames at 4 frames a second; frame n is wholly of grey n / 10.
std::string Film(int frames) {
    std::vector<std::string> pictures;
    for (int n = 0; n < frames; ++n) {
        Texture picture(2, 2);
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) picture.SetPixel(x, y, {n / 10.0f, n / 10.0f, n / 10.0f, 1});
        }
        pictures.push_back(picture.EncodePng());
    }
    // The size of 2 x 2 and the 4 frames a second are stored with the film, so a frame lasts 0.25
    // seconds.
    return FrameSequence::Encode({2, 2}, 4, pictures);
}

TEST(FrameSequence, ReadsItsFramesAndRefusesWhatIsNoFilm) {
    const FrameSequence film = FrameSequence::Parse(Film(3));
    EXPECT_EQ(film.FrameCount(), 3);
    EXPECT_DOUBLE_EQ(film.Duration(), 0.75);
    EXPECT_EQ(film.DecodeFrame(2).At(1, 1), Color32::From({0.2f, 0.2f, 0.2f, 1}));

    // Each copy spoils one field of the header: byte 16 belongs to the count of frames, bytes 10
    // and 11 to the width, low byte first (0x2000 is 8192), and byte 14 to the rate.
    const std::string good = Film(1);
    std::string hugeCount = good;
    hugeCount[16] = '\xff';
    std::string wide = good;
    wide[10] = '\0';
    wide[11] = '\x20';
    std::string fast = good;
    fast[14] = '\xff';
    const std::pair<std::string, const char*> bad[] = {
        {"", "not a frame sequence"},
        {"GIF89a" + good.substr(6), "not a frame sequence"},
        {good.substr(0, 14), "ends too early"},
        {hugeCount, "claims"},
        {good.substr(0, good.size() - 1), "runs past the end"},
        {wide, "8192x2"},
        {fast, "frames a second"},
    };
    for (const auto& [bytes, message] : bad) {
        try {
            FrameSequence::Parse(bytes);
            ADD_FAILURE() << "Read: " << message;
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
    // Byte 25 lies within the picture. Parse accepts the film, since it does not decode, and the
    // damage shows when the frame is asked for.
    std::string damaged = good;
    damaged[25] = 'x';
    EXPECT_THROW(FrameSequence::Parse(damaged).DecodeFrame(0), FormatError);
}

// Gives each test a scene with one player, a texture for it to draw on and a count of the film's
// ends.
class VideoPlayerTest : public testing::Test {
protected:
    // Writes the film to a file and loads a fresh scene around it. A second call overwrites the
    // file and replaces the scene, so a player from an earlier call must not be used afterwards.
    VideoPlayer& Player(const std::string& film, bool loop) {
        const auto path = DataFolder() / "film.frames";
        WriteFileAtomically(path, film);
        LoadScene(R"(<Object name="Screen"><VideoPlayer/></Object>)");
        auto& player = Find<VideoPlayer>("Screen");
        player.url = FileUrl(path);
        player.targetTexture = texture;
        player.isLooping = loop;
        player.loopPointReached.Subscribe([this] { ++ends; });
        return player;
    }
    float Grey() const { return texture->Pixel(3, 3).r; }

    // Larger than the 2 x 2 film, so the player has to stretch its frames to fill it.
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(6, 6);
    int ends = 0;
};

TEST_F(VideoPlayerTest, DrawsEachFrameAtItsTimeAndStopsOnTheLastOne) {
    auto& player = Player(Film(3), false);
    player.Play();
    // The first frame is drawn by Play itself, before time has passed.
    EXPECT_FLOAT_EQ(Grey(), 0);
    Seconds(0.3);
    // Grey 0.1 is stored as 26 of 255, which is 0.102, hence the tolerance.
    EXPECT_NEAR(Grey(), 0.1f, 0.003f);
    Seconds(0.3);
    EXPECT_NEAR(Grey(), 0.2f, 0.003f);
    EXPECT_EQ(ends, 0);
    // At 0.9 seconds the film of 0.75 is over. It reports its end once, stops, and leaves frame 2
    // on the texture.
    Seconds(0.3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(Grey(), 0.2f, 0.003f);
    Seconds(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, ALoopingFilmStartsOverAndReportsEachEnd) {
    auto& player = Player(Film(2), true);
    player.Play();
    // The film lasts 0.5 seconds, so 0.55 is 0.05 into the second round, where frame 0 shows
    // again.
    Seconds(0.55);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FLOAT_EQ(Grey(), 0);
    Seconds(0.5);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, AFilmThatCannotBeReadIsReportedOnTheNextFrame) {
    // The signature alone, with no header after it.
    auto& player = Player("FRAMESEQ", false);
    std::vector<std::string> errors;
    player.errorReceived.Subscribe([&](VideoPlayer&, const std::string& message) { errors.push_back(message); });
    player.Play();
    // Play does not report from within its own call, so a caller can still subscribe or finish its
    // setup; the error comes with the next frame.
    EXPECT_TRUE(errors.empty());
    Frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("ends too early"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(TakeErrors("Cannot play"), 1);

    // The second of two frames is damaged.
    std::string film = Film(2);
    // Counted from the end, this byte is within the last picture. Playing starts with the good
    // first frame and fails at the second.
    film[film.size() - 50] ^= 0x55;
    auto& damaged = Player(film, true);
    damaged.errorReceived.Subscribe([&](VideoPlayer&, const std::string& message) { errors.push_back(message); });
    damaged.Play();
    Seconds(1);
    // One error more than before: a looping film stops at a frame that it cannot decode and does
    // not try again.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(damaged.IsPlaying());
    EXPECT_EQ(TakeErrors("Cannot play"), 1);
}

// Films come from servers: what their frames would cost is measured before any is decoded.
TEST_F(VideoPlayerTest, AFilmCountsItsFrameAmongThePicturesAndOneBeyondThemDoesNotPlay) {
    // The first film is too large as a whole, at 64 MiB a frame. The second claims 2 x 2 for
    // itself but holds a picture of another size.
    const std::pair<std::string, const char*> refused[] = {
        {FrameSequence::Encode({4096, 4096}, 12, {ClaimedPng({4096, 4096})}), "4096x4096 is refused"},
        {FrameSequence::Encode({2, 2}, 12, {ClaimedPng({4000, 4000})}), "Frame 1 is 4000x4000, not 2x2"},
    };
    for (const auto& [film, message] : refused) {
        auto& player = Player(film, false);
        std::vector<std::string> errors;
        player.errorReceived.Subscribe([&](VideoPlayer&, const std::string& text) { errors.push_back(text); });
        player.Play();
        Frames(1);
        EXPECT_FALSE(player.IsPlaying()) << message;
        ASSERT_EQ(errors.size(), 1u) << message;
        EXPECT_THAT(errors[0], testing::HasSubstr(message));
        EXPECT_EQ(TakeErrors("Cannot play"), 1);
        // A refused film must not leave a part of the shared budget taken.
        EXPECT_EQ(PictureBudget::BytesInUse(), 0u);
    }

    auto& player = Player(Film(2), true);
    player.Play();
    // Two frames of film, but one frame's 16 bytes and its record: the player counts a single
    // frame and not the whole film.
    EXPECT_EQ(PictureBudget::BytesInUse(), 2 * 2 * 4 + PictureBudget::frameBytes);
    Seconds(0.6);
    EXPECT_TRUE(player.IsPlaying());
}

}  // namespace
}  // namespace sw

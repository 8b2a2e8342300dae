/*
 * Plays a film from a file into a texture. `Play` loads it and shows the first frame, then
 * `OnFrame` moves the time on and has `ShowFrame` decode, scale and copy the frame that is due.
 * `film`, `frameRoom` and `loadedUrl` are filled and cleared together. Event handlers may change
 * or destroy the player, so after raising an event the code returns or checks its state again.
 */
#include "engine/render/video_player.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/render/picture_budget.h"

namespace sw {
namespace {

std::filesystem::path PathOf(std::string_view url) {
    constexpr std::string_view fileScheme = "file://";
    if (url.starts_with(fileScheme)) return PercentDecode(url.substr(fileScheme.size()));
    return std::string(url);
}

/// Bilinear, in whole numbers: a frame scaled onto a texture of another size.
void ScaleInto(const Bitmap& from, Bitmap& to) {
    if (from.size == to.size) {
        to.pixels = from.pixels;
        return;
    }
    // Positions are counted in 1/256 of a source pixel.
    constexpr int one = 256;
    const auto step = [](int fromSide, int toSide) { return fromSide * one / toSide; };
    const int stepX = step(from.size.x, to.size.x);
    const int stepY = step(from.size.y, to.size.y);
    for (int y = 0; y < to.size.y; ++y) {
        // Lines up pixel centres. From 4 pixels to 2 the step is 512, so the first target pixel
        // samples at 128, halfway between source pixels 0 and 1. When enlarging, the first would
        // fall below 0 and is clamped.
        const int sourceY = std::max(0, y * stepY + stepY / 2 - one / 2);
        const int y0 = std::min(sourceY / one, from.size.y - 1);
        const int y1 = std::min(y0 + 1, from.size.y - 1);
        const int fy = sourceY % one;
        for (int x = 0; x < to.size.x; ++x) {
            const int sourceX = std::max(0, x * stepX + stepX / 2 - one / 2);
            const int x0 = std::min(sourceX / one, from.size.x - 1);
            const int x1 = std::min(x0 + 1, from.size.x - 1);
            const int fx = sourceX % one;
            const Color32 a = from.At(x0, y0), b = from.At(x1, y0), c = from.At(x0, y1), d = from.At(x1, y1);
            const auto mix = [&](std::uint8_t Color32::* channel) {
                const int top = (a.*channel) * (one - fx) + (b.*channel) * fx;
                const int bottom = (c.*channel) * (one - fx) + (d.*channel) * fx;
                // The weights multiply to 256 * 256, and adding half of that rounds to the nearest
                // value.
                return static_cast<std::uint8_t>((top * (one - fy) + bottom * fy + one * one / 2) / (one * one));
            };
            to.At(x, y) = {mix(&Color32::r), mix(&Color32::g), mix(&Color32::b), mix(&Color32::a)};
        }
    }
}

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Base<Component>();
    type.Field("url", &VideoPlayer::url);
    type.Field("targetTexture", &VideoPlayer::targetTexture);
    type.Field("isLooping", &VideoPlayer::isLooping);
    type.Action("Play", &VideoPlayer::Play);
    type.Action("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Play() {
    isPlaying = false;
    time = 0;
    // Matches no frame, so frame 0 is drawn again even if it was the last one shown.
    shownFrame = -1;
    try {
        // Playing the same url again reuses the loaded film and does not read the file.
        if (!film || loadedUrl != url) {
            // The old film and its reservation go first, so that the two never count against the
            // budget together.
            film.reset();
            frameRoom = {};
            loadedUrl.clear();
            FrameSequence loaded = FrameSequence::Parse(ReadFile(PathOf(url)));
            frameRoom = PictureBudget::Reserve(loaded.FrameSize());
            film = std::move(loaded);
            // Set last, so that only a film that loaded completely is reused.
            loadedUrl = url;
        }
        ShowFrame(0);
        isPlaying = true;
    } catch (const Error& error) {
        // A film that cannot start holds nothing.
        film.reset();
        frameRoom = {};
        loadedUrl.clear();
        const std::string message = Format("Cannot play {0}: {1}", url, error.what());
        EngineLog::Error(message);
        // `OnFrame` raises it later, so a handler attached right after `Play` still hears of it.
        pendingError = message;
    }
}

// The film stays loaded and the texture keeps its last picture.
void VideoPlayer::Stop() {
    isPlaying = false;
    time = 0;
}

void VideoPlayer::OnFrame() {
    if (pendingError) {
        // Cleared before the event, so a handler that calls `Play` can leave a new error for the
        // next frame.
        const std::string message = *std::exchange(pendingError, std::nullopt);
        errorReceived.Raise(*this, message);
        return;
    }
    if (!isPlaying || !film) return;
    time += Clock::UnscaledDeltaTime();
    const double duration = film->Duration();
    if (time >= duration) {
        if (isLooping) {
            // At a duration of 2, a time of 5.5 becomes 1.5; the event is raised once, however
            // many loops were skipped.
            time = std::fmod(time, duration);
        } else {
            time = duration;
            isPlaying = false;
        }
        // A handler may load another film or destroy this player.
        const Ref<VideoPlayer> self = this;
        loopPointReached.Raise(*this);
        if (!self || !isPlaying || !film) return;
    }
    try {
        // At the very end the product is one past the last frame: 2 seconds at 10 frames each give
        // 20, which is held to 19.
        ShowFrame(std::min(static_cast<int>(time * film->FramesPerSecond()), film->FrameCount() - 1));
    } catch (const Error& error) {
        // A damaged frame stops the film once, rather than failing again in every frame.
        isPlaying = false;
        const std::string message = Format("Cannot play {0}: {1}", url, error.what());
        EngineLog::Error(message);
        errorReceived.Raise(*this, message);
    }
}

void VideoPlayer::ShowFrame(int index) {
    // Without a texture `shownFrame` stays as it was, so one assigned during play gets the frame
    // then due.
    if (index == shownFrame || !targetTexture) return;
    const Bitmap frame = film->DecodeFrame(index);
    // Made in the texture's size because `SetPixels` takes exactly one value for each pixel.
    Bitmap scaled(Size2{targetTexture->Width(), targetTexture->Height()});
    ScaleInto(frame, scaled);
    targetTexture->SetPixels(scaled.pixels);
    shownFrame = index;
}

}  // namespace sw

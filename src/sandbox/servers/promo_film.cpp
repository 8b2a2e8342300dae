/*
 * Draws a short looping film for a game as SVG frames, rasterises each to PNG and encodes them as
 * one sequence. PromoFilm looks in a cache first, then loads the art once and calls Frame for
 * every index; Frame places the art between a moving background and the lettering. The cache is
 * shared by all threads under a mutex and lasts as long as the process, so a later change to a
 * game's name or colors does not show under the same id.
 */
#include "sandbox/servers/promo_film.h"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include <fmt/core.h>

#include "base/files.h"
#include "base/text.h"
#include "engine/backend/image_codec.h"
#include "engine/render/frame_sequence.h"
#include "engine/storage/folders.h"

namespace sw::Sandbox {
namespace {

constexpr int side = 256;
constexpr int framesPerSecond = 12;
// At 12 frames a second the loop lasts two seconds. Every motion in Frame must complete a whole
// cycle in this count, or the film jumps where it restarts.
constexpr int frameCount = 24;

/// Capital letters as strokes on a grid 4 wide and 6 high, y down: the sandbox draws its own lettering, since the
/// picture rasteriser has no text.
const std::map<char, const char*> strokes{
    {'A', "M0 6L0 2L2 0L4 2L4 6M0 3.6L4 3.6"},
    {'B', "M0 3L3 3L4 4L4 5L3 6L0 6L0 0L3 0L4 1L4 2L3 3"},
    {'C', "M4 1L3 0L1 0L0 1L0 5L1 6L3 6L4 5"},
    {'D', "M0 0L0 6L2.5 6L4 4.5L4 1.5L2.5 0Z"},
    {'E', "M4 0L0 0L0 6L4 6M0 3L3 3"},
    {'H', "M0 0L0 6M4 0L4 6M0 3L4 3"},
    {'I', "M1 0L3 0M2 0L2 6M1 6L3 6"},
    {'L', "M0 0L0 6L4 6"},
    {'M', "M0 6L0 0L2 3L4 0L4 6"},
    {'N', "M0 6L0 0L4 6L4 0"},
    {'O', "M1 0L3 0L4 1L4 5L3 6L1 6L0 5L0 1Z"},
    {'P', "M0 6L0 0L3 0L4 1L4 2L3 3L0 3"},
    {'R', "M0 6L0 0L3 0L4 1L4 2L3 3L0 3M2 3L4 6"},
    {'S', "M4 1L3 0L1 0L0 1L0 2L1 3L3 3L4 4L4 5L3 6L1 6L0 5"},
    {'T', "M0 0L4 0M2 0L2 6"},
    {'W', "M0 0L1 6L2 3L3 6L4 0"},
    {'X', "M0 0L4 6M4 0L0 6"},
    {'Y', "M0 0L2 3L4 0M2 3L2 6"},
};

/// `text` centred on `centreX`, its letters `height` pixels tall with their tops at `top`, at most `width` wide.
std::string Lettering(std::string_view text, double centreX, double top, double height, double width,
                      std::string_view color, double weight) {
    // A letter is 4 units wide with a gap of 2. The last gap is not counted, so the 7 letters of
    // "SANDBOX" take 7 * 6 - 2 = 40 units.
    constexpr double advance = 6;
    double scale = height / 6;
    const double units = static_cast<double>(text.size()) * advance - 2;
    // Shrinks a text that is too wide. "PLAY NOW" has 46 units: height 16 allows a scale of 2.667,
    // but width 110 only 2.391, so its letters come out about 14.3 pixels tall.
    scale = std::min(scale, width / units);
    const double left = centreX - units * scale / 2;
    std::string paths;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto found = strokes.find(text[n]);
        // A space, a digit or a letter without strokes draws nothing but still takes up its place.
        if (found == strokes.end()) continue;
        paths += fmt::format(R"svg(<path transform="translate({:.2f} {:.2f}) scale({:.3f})" d="{}"/>)svg",
                             left + static_cast<double>(n) * advance * scale, top, scale, found->second);
    }
    // The stroke is scaled along with each path, so dividing by the scale keeps the line `weight`
    // pixels thick at any letter size.
    return fmt::format(
        R"svg(<g fill="none" stroke="{}" stroke-width="{:.3f}" stroke-linecap="round" stroke-linejoin="round">{}</g>)svg",
        color, weight / scale, paths);
}

/// The inside of the game's picture, whose view box is 128 wide, for use in a group.
std::string ArtOf(const std::string& id) {
    const std::string svg = ReadFile(Folders::Packaged() / "art" / "cross_promo" / (id + ".svg"));
    // Searching from "<svg" skips an XML prolog, whose own '>' would otherwise match. Without an
    // "<svg" both searches give npos, and the art is left empty.
    const std::size_t open = svg.find('>', svg.find("<svg"));
    const std::size_t close = svg.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return svg.substr(open + 1, close - open - 1);
}

std::string Frame(const Json& game, const std::string& art, int index) {
    // Runs through one full turn, so the frame after the last would equal the first.
    const double phase = 2 * std::numbers::pi * index / frameCount;
    const std::vector<std::string> colors = Split(game.value("colors", "#2a2f7a #141640"), ' ');
    // A game with a single color uses it at the top and keeps the default at the bottom.
    const std::string top = colors.empty() ? "#2a2f7a" : colors.front();
    const std::string bottom = colors.size() < 2 ? "#141640" : colors[1];

    std::string rays;
    for (int ray = 0; ray < 10; ++ray) {
        // Ten rays stand 36 degrees apart, and each frame turns them by 1.5. After 24 frames every
        // ray has reached the place of its neighbour, so the loop closes without a full rotation.
        const double angle = ray * 36 + index * 36.0 / frameCount;
        rays += fmt::format(R"svg(<path transform="rotate({:.2f} 128 118)" d="M128 118L116 -40L140 -40Z"/>)svg", angle);
    }
    std::string sparkles;
    const double spots[][2] = {{36, 74}, {220, 68}, {44, 168}, {212, 164}, {26, 122}};
    for (int n = 0; n < 5; ++n) {
        // Stays between 0 and 1; the offset of 1.3 per sparkle keeps them from twinkling together.
        const double glow = 0.5 + 0.5 * std::sin(phase + n * 1.3);
        sparkles += fmt::format(R"svg(<path transform="translate({} {}) scale({:.3f})" opacity="{:.3f}" )svg"
                                R"svg(d="M0 -6L1.5 -1.5L6 0L1.5 1.5L0 6L-1.5 1.5L-6 0L-1.5 -1.5Z"/>)svg",
                                spots[n][0], spots[n][1], 0.6 + 0.6 * glow, glow);
    }
    const double breathe = 1.08 + 0.05 * std::sin(phase);
    const double bob = 3 * std::sin(phase);
    // Beats twice per loop; a factor that is not whole would break the loop.
    const double pulse = 1 + 0.05 * std::sin(2 * phase);

    // Painted back to front: ground, rays, halo, art, sparkles, the dark band with the name, the
    // button, then the "SANDBOX" mark. The art and the button are scaled around their own centres
    // by moving them to the origin first. The arguments are numbered, so their order must match
    // the placeholders.
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 256 256">)svg"
        R"svg(<defs><linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">)svg"
        R"svg(<stop offset="0" stop-color="{1}"/><stop offset="1" stop-color="{2}"/></linearGradient>)svg"
        R"svg(<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">)svg"
        R"svg(<stop offset="0" stop-color="#fff6c8" stop-opacity="0.55"/>)svg"
        R"svg(<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient></defs>)svg"
        R"svg(<rect width="256" height="256" rx="26" fill="url(#ground)"/>)svg"
        R"svg(<g fill="#ffffff" opacity="0.07">{3}</g>)svg"
        R"svg(<circle cx="128" cy="118" r="92" fill="url(#halo)"/>)svg"
        R"svg(<g transform="translate(128 {4:.2f}) scale({5:.3f}) translate(-64 -64)">{6}</g>)svg"
        R"svg(<g fill="#ffe9a8">{7}</g>)svg"
        R"svg(<path d="M0 46L0 26A26 26 0 0 1 26 0L230 0A26 26 0 0 1 256 26L256 46Z" fill="#0b0a24" opacity="0.55"/>)svg"
        R"svg({8})svg"
        R"svg(<g transform="translate(128 214) scale({9:.3f}) translate(-128 -214)">)svg"
        R"svg(<rect x="58" y="194" width="140" height="46" rx="23" fill="#b7791f"/>)svg"
        R"svg(<rect x="58" y="190" width="140" height="44" rx="22" fill="#ffc933"/>{10}</g>)svg"
        R"svg({11})svg"
        R"svg(</svg>)svg",
        side, top, bottom, rays, 118 + bob, breathe, art, sparkles,
        Lettering(ToUpper(game.value("name", "")), 128, 8, 16, 232, "#ffffff", 3), pulse,
        Lettering("PLAY NOW", 128, 204, 16, 110, "#3a2300", 3.4), Lettering("SANDBOX", 128, 31, 8, 60, "#2fe0ff", 1.6));
}

}  // namespace

std::string PromoFilm(const Json& game) {
    static std::mutex mutex;
    static std::map<std::string, std::string> films;
    const std::string id = game.value("id", "");
    {
        const std::scoped_lock lock(mutex);
        if (const auto found = films.find(id); found != films.end()) return found->second;
    }
    // Drawn outside the lock, so that the games' films are drawn side by side on the server's threads.
    const std::string art = ArtOf(id);
    std::vector<std::string> frames;
    for (int n = 0; n < frameCount; ++n) {
        frames.push_back(ImageCodec::EncodePng(ImageCodec::RasteriseSvg(Frame(game, art, n), {side, side})));
    }
    const std::scoped_lock lock(mutex);
    // If two threads drew the same film, the first one stored stays and both return it.
    return films.try_emplace(id, FrameSequence::Encode({side, side}, framesPerSecond, frames)).first->second;
}

}  // namespace sw::Sandbox

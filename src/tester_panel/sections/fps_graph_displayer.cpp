/*
 * Turns the frame time buffer into a texture of bars and draws it on the screen under two lines of
 * statistics. PrepareTexture paints the background again when the opacity is set; RedrawTexture
 * copies it, adds bars and markers and hands the pixels to the texture; DrawGraph places the
 * latest texture and text. The edges are kept as fractions of the screen and turned into pixels
 * for drawing.
 */
#include "tester_panel/sections/fps_graph_displayer.h"

#include <algorithm>

#include "base/clock.h"
#include "base/format.h"
#include "base/rounding.h"
#include "engine/ui/document/immediate_pass.h"

namespace sw::Halvex::TesterGUI {
namespace {

/// The frame times at the top and at the bottom of the scale.
constexpr float maxFrameTime = 0.1f;
constexpr float minFrameTime = 1.0f / 90;
/// The bar of `minFrameTime`.
constexpr int baseBarHeight = 3;
constexpr int stripeCount = 16;
constexpr float guideHeights[] = {0.3f, 0.6f};
constexpr Color endLineColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr float averageWeight = 0.1f;
// Keeps the text stronger than the graph: an opacity of 0.4 gives the text an alpha of 0.6.
constexpr float textOpacityGain = 1.5f;
constexpr float textInset = 5;
constexpr float lineGap = 3;

void FillColumn(Bitmap& bitmap, int x, int height, Color32 color) {
    for (int y = 0; y < height; ++y) bitmap.At(x, y) = color;
}

std::string Milliseconds(float seconds) {
    // 0 stands for no measurement. Other times round up: 0.0162 gives "17ms".
    return seconds == 0 ? "NaN" : Format("{0}ms", CeilToInt(seconds * 1000));
}

std::string FramesPerSecond(float seconds) {
    return seconds == 0 ? "NaN" : ToShortestText(RoundHalfEven(10 / seconds) / 10) + " FPS";
}

}  // namespace

FpsGraphDisplayer::FpsGraphDisplayer(const FPSCounterSettings& itsSettings, const FrameTimeBuffer& itsBuffer)
    : settings(itsSettings),
      buffer(itsBuffer),
      texture(std::make_shared<Texture>(settings.sampleCount, settings.textureHeight)) {
    texture->filter = TextureFilter::Point;
    const Vec4 rect = settings.initialRectNormalized;
    SetRect({{rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w}}, true);
    PrepareTexture();
}

FPSCounterSettings FpsGraphDisplayer::Supported(FPSCounterSettings settings) {
    // At least 16 samples keep the stripe step in PrepareTexture at 1 or more; a step of 0 would
    // loop forever.
    settings.sampleCount = std::clamp(settings.sampleCount, stripeCount, Texture::maxSide);
    settings.textureHeight = std::clamp(settings.textureHeight, baseBarHeight, Texture::maxSide);
    return settings;
}

void FpsGraphDisplayer::SetEdge(GraphEdge edge, float value) {
    edges[std::to_underlying(edge)] = value;
    RecaluclateRect();
}

void FpsGraphDisplayer::SetRect(const Rect& rect, bool normalized) {
    const Vec2 unit = normalized ? Vec2(1) : Screen::Size();
    // In the order of GraphEdge, which indexes this array: both X edges, then both Y edges.
    edges = {rect.min.x / unit.x, rect.max.x / unit.x, rect.min.y / unit.y, rect.max.y / unit.y};
    RecaluclateRect();
}

void FpsGraphDisplayer::RecaluclateRect() {
    const Vec2 start{Edge(GraphEdge::XStart), Edge(GraphEdge::YStart)};
    const Vec2 end{Edge(GraphEdge::XEnd), Edge(GraphEdge::YEnd)};
    currentRect = {glm::min(start, end) * Screen::Size(), glm::max(start, end) * Screen::Size()};
}

void FpsGraphDisplayer::SetOpacity(float opacity) {
    settings.opacity = opacity;
    // The background has the opacity baked in; the bar and marker colours pick it up at the next
    // redraw.
    PrepareTexture();
}

Color32 FpsGraphDisplayer::Faded(Color color) const {
    Color32 faded = Color32::From(color);
    faded.a = SaturatingCast<std::uint8_t>(static_cast<float>(faded.a) * settings.opacity);
    return faded;
}

void FpsGraphDisplayer::PrepareTexture() {
    const int width = texture->Width();
    const int height = texture->Height();
    pixelsBg = Bitmap({width, height}, Faded(settings.bgColor));
    for (int x = 0; x < width; x += width / stripeCount) FillColumn(pixelsBg, x, height, Faded(settings.bgColorAlt));
    FillColumn(pixelsBg, width - 2, height, Color32::From(endLineColor));
    for (const float share : guideHeights) {
        // Fills one row, which relies on a row's pixels lying side by side. A height of 128 puts
        // the guides at rows 38 and 76.
        std::fill_n(&pixelsBg.At(0, FloorToInt(share * static_cast<float>(height))), width,
                    Faded(settings.guidesColor));
    }
}

/// 0 or less for a very fast frame.
int FpsGraphDisplayer::BarHeight(float sample) const {
    const int height = texture->Height();
    const float timeToPixelRatio = static_cast<float>(height) / maxFrameTime;
    // At a height of 100 the ratio is 1000 pixels a second, so 0.02 s gives 9 + 3 = 12 pixels. The
    // cap applies before the base is added, so the tallest bar is exactly the texture's height.
    return std::min(CeilToInt((sample - minFrameTime) * timeToPixelRatio), height - baseBarHeight) + baseBarHeight;
}

void FpsGraphDisplayer::RedrawTexture() {
    const double now = Clock::RealTime();
    // An early return also skips UpdateStats, so the running average advances per redraw, not per
    // frame.
    if (now - lastRefresh < settings.textureRefreshInterval) return;
    lastRefresh = now;
    UpdateStats();

    pixels = pixelsBg;
    const Color32 plotColor = Faded(settings.plotColor);
    const Color32 markerColor = Faded(settings.markerColor);
    for (int x = 0; x < texture->Width(); ++x) {
        const float sample = buffer[x];
        if (sample == FrameTimeBuffer::marker) FillColumn(pixels, x, texture->Height() - 1, markerColor);
        if (sample > 0) FillColumn(pixels, x, BarHeight(sample), plotColor);
    }
    texture->SetPixels(pixels.pixels);
}

void FpsGraphDisplayer::UpdateStats() {
    const float last = buffer.GetLastValue();
    if (averageTime == 0) averageTime = last;
    // An average of 0.02 and a last frame of 0.03 give 0.021. The line above starts the average at
    // a real sample, so it need not climb from 0.
    averageTime = last * averageWeight + averageTime * (1 - averageWeight);

    const std::pair range = buffer.GetMinMaxFromRange();
    // Without a positive sample both become 0, which prints as "NaN".
    const auto [fastest, slowest] = range == FrameTimeBuffer::emptyRange ? std::pair(0.0f, 0.0f) : range;
    // Low and High refer to frame rates, so the slowest frame is the low one.
    stats[0] = Format("Low: {0}/{1} High: {2}/{3}", Milliseconds(slowest), FramesPerSecond(slowest),
                      Milliseconds(fastest), FramesPerSecond(fastest));
    stats[1] = Format("Current average  {0} last time {1} ", FramesPerSecond(averageTime), Milliseconds(last));
}

void FpsGraphDisplayer::DrawGraph(Doc::ImmediatePass& pass) {
    // The window may have been resized.
    RecaluclateRect();
    pass.DrawTexture(currentRect, texture);
    if (!textColor) textColor = Colors::white.WithAlpha(settings.opacity * textOpacityGain);
    const auto fontSize = static_cast<float>(settings.fontSize);
    Vec2 corner = currentRect.min + textInset;
    for (const std::string& line : stats) {
        pass.DrawText({corner, corner + Vec2(currentRect.Size().x, fontSize + textInset)}, line, fontSize, *textColor);
        corner.y += fontSize + lineGap;
    }
}

}  // namespace sw::Halvex::TesterGUI

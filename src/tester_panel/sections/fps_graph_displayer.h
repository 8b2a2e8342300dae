#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "tester_panel/sections/frame_time_buffer.h"
#include "tester_panel/shell/config_node.h"

namespace sw::Doc {
class ImmediatePass;
}

namespace sw::Halvex::TesterGUI {

enum class GraphEdge { XStart, XEnd, YStart, YEnd };

/// Draws the samples as bars, a column each, with two lines of statistics. It must not outlive the buffer.
class FpsGraphDisplayer final : public Tracked {
public:
    /// The settings' sizes must fit the buffer and a texture: see `Supported`.
    FpsGraphDisplayer(const FPSCounterSettings& itsSettings, const FrameTimeBuffer& itsBuffer);

    /// With the sample count and the height brought within what can be drawn.
    static FPSCounterSettings Supported(FPSCounterSettings settings);

    /// In fractions of the screen from its top left corner. Start and end may be in either order.
    float Edge(GraphEdge edge) const { return edges[std::to_underlying(edge)]; }
    void SetEdge(GraphEdge edge, float value);
    /// In fractions of the screen, or else in pixels.
    void SetRect(const Rect& rect, bool normalized);
    void RecaluclateRect();
    /// In pixels from the top left corner.
    const Rect& CurrentRect() const { return currentRect; }

    float Opacity() const { return settings.opacity; }
    void SetOpacity(float opacity);

    void PrepareTexture();
    /// Does nothing within the refresh interval of the last time.
    void RedrawTexture();
    void DrawGraph(Doc::ImmediatePass& pass);

    const Texture& GetTexture() const { return *texture; }
    const std::array<std::string, 2>& Stats() const { return stats; }

private:
    Color32 Faded(Color color) const;
    int BarHeight(float sample) const;
    void UpdateStats();

    FPSCounterSettings settings;
    const FrameTimeBuffer& buffer;
    std::shared_ptr<Texture> texture;
    Bitmap pixelsBg;
    Bitmap pixels;
    std::array<float, 4> edges{};
    Rect currentRect;
    double lastRefresh = 0;
    float averageTime = 0;
    std::array<std::string, 2> stats;
    /// Settled by the first drawing.
    std::optional<Color> textColor;
};

}  // namespace sw::Halvex::TesterGUI

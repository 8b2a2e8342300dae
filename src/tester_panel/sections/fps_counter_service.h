#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/core/service.h"
#include "tester_panel/sections/fps_graph_displayer.h"

namespace sw::Halvex::TesterGUI {

/// A stored edge of the graph. While nothing is stored, showing the graph puts it at the bottom, and building its
/// section at the top.
struct GraphEdgeSetting {
    GraphEdge edge;
    const char* label;
    const char* key;
    float onTop;
    float onBottom;
};

inline constexpr std::array<GraphEdgeSetting, 4> graphEdgeSettings{{
    {GraphEdge::XStart, "X Start", "fpsXStart", 0.025f, 0.02f},
    {GraphEdge::XEnd, "X End", "fpsXEnd", 0.98f, 0.98f},
    {GraphEdge::YStart, "Y Start", "fpsYStart", 0.01f, 0.86f},
    {GraphEdge::YEnd, "Y End", "fpsYEnd", 0.12f, 0.95f},
}};

/// Measures every frame, and draws the graph over the game whether the panel shows or not.
class FpsCounterService final : public CoreService {
public:
    static void Describe(TypeBuilder<FpsCounterService>& type);

    FpsCounterService() { Configure({}); }

    bool IsVisible() const { return isVisible; }
    void SetVisbile(bool visible);
    void Show() { SetVisbile(true); }
    void Hide() { SetVisbile(false); }

    /// The description is not kept.
    void PlaceFPSMarker(const std::string& /*description*/) { samples->Add(FrameTimeBuffer::marker); }
    void StartMeasurements();
    void StopMeasurements();
    void Reset() { samples->Clear(); }
    float GetAverageOfLastFrameTimes(int frameCount) const { return samples->GetAverageFrameTime(frameCount); }

    /// `Initialize` replaces both.
    FpsGraphDisplayer& Displayer() const { return *displayer; }
    const Texture& GetTexture() const { return displayer->GetTexture(); }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void Configure(const FPSCounterSettings& configured);
    void OnFrame();

    std::unique_ptr<FrameTimeBuffer> samples;
    std::unique_ptr<FpsGraphDisplayer> displayer;
    bool isVisible = false;
    bool isMeasuring = false;
};

}  // namespace sw::Halvex::TesterGUI

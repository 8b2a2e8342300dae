#pragma once

#include "base/task.h"
#include "framework/core/service.h"
#include "tester_panel/shell/config_node.h"

namespace sw::Halvex::TesterGUI {

/// Opens the panel when one drag passes through the configured corners, whatever lies under the finger.
class TesterGUILauncherService final : public CoreService {
public:
    static void Describe(TypeBuilder<TesterGUILauncherService>& type);

    void ToggleTesterGUI();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnCoreInitialized();
    void OnUpdate();

    Task<> RecalculateScreen();
    void CalculateScreenCorners();
    ScreenCorner GetCorner(Vec2 point) const;
    void TrackPath(Vec2 from, Vec2 to);
    void TrackTouch(Vec2 point);
    void ResetTracking();

    LauncherConfiguration configuration;
    /// The size, and so the orientation, for which the corners were last asked for.
    Vec2 screenSize;
    /// Where the corner areas end; these two points give the other two.
    Vec2 vBottomLeft;
    Vec2 vTopRight;
    ScreenCorner lastCorner = ScreenCorner::None;
    std::size_t currentSequenceIndex = 0;
};

}  // namespace sw::Halvex::TesterGUI

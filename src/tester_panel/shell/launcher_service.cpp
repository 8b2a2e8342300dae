/*
 * Opens the panel when the first touch is dragged through the configured corners in order. Startup
 * copies the launcher configuration and subscribes to the frame event, unless the sequence is too
 * short or the panel is disabled. From then on `OnUpdate` refreshes the corner bounds when the
 * screen size changes and hands each piece of the drag to `TrackPath`, which samples it densely
 * and feeds the points to `TrackTouch`. Progress lives in `currentSequenceIndex` and `lastCorner`,
 * and a new touch, a wrong corner or a finished sequence clears both.
 */
#include "tester_panel/shell/launcher_service.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/tester/tester_gui_service.h"
#include "tester_panel/shell/document_handler.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr std::size_t shortestSequence = 3;

void ShowTesterGUI() {
    if (const Ref panel = Core::GetService<ITesterGUIService>()) panel->Show();
}

void HideTesterGUI() {
    if (const Ref panel = Core::GetService<ITesterGUIService>()) panel->Hide();
}

}  // namespace

void TesterGUILauncherService::Describe(TypeBuilder<TesterGUILauncherService>& type) {
    DescribeService(type).Requires<>().After<IComponentHostService, ITesterGUIService>();
}

void TesterGUILauncherService::ToggleTesterGUI() {
    if (TesterGUIDocumentHandler::IsVisible()) return HideTesterGUI();
    ShowTesterGUI();
}

void TesterGUILauncherService::OnInitialize() {
    if (Core::IsInitialized()) return OnCoreInitialized();
    Core::initializationSucceeded.Subscribe(this, &TesterGUILauncherService::OnCoreInitialized);
}

void TesterGUILauncherService::OnDeinitialize() {
    if (Core::componentHost) Core::componentHost->frame.UnsubscribeAll(this);
}

void TesterGUILauncherService::OnCoreInitialized() {
    Core::initializationSucceeded.UnsubscribeAll(this);
    const auto node = Core::GetConfigNode<TesterGUIConfigNode>();
    configuration = node->launcherConfiguration;
    // This check also lets `TrackTouch` index the sequence without testing for an empty one.
    if (configuration.sequence.size() < shortestSequence) {
        return Log::InfoFormat("[{0}] Not starting, sequence too short", "TesterGUILauncherService");
    }
    if (node->generalConfiguration.disableTesterGUI) return;
    Core::componentHost->frame.Subscribe(this, &TesterGUILauncherService::OnUpdate);
}

void TesterGUILauncherService::OnUpdate() {
    if (std::exchange(screenSize, Screen::Size()) != Screen::Size()) RecalculateScreen();
    // The mouse is a touch too.
    if (Input::Touches().empty()) return;
    const Touch& touch = Input::Touches().front();
    if (touch.phase == TouchPhase::Began) ResetTracking();
    // A fast drag moves far in a frame, and its last move may come in the frame of the release: every point of the
    // way between counts.
    if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Ended) return;
    // Subtracting the delta gives the point where the last frame ended. With path points p1 and
    // p2, the loop then tracks from there to p1, and from p1 to p2, without a gap.
    Vec2 from = touch.position - touch.delta;
    for (const Vec2& point : touch.Path()) TrackPath(std::exchange(from, point), point);
}

void TesterGUILauncherService::TrackPath(Vec2 from, Vec2 to) {
    // A quarter of a corner's shorter extent, so that samples cannot jump over a corner area. With
    // a `cornerSize` of 0.2 on 1920x1080 the step is 0.2 * 1080 / 4 = 54, and a move of 500 gives
    // ceil(9.26) = 10 samples. The floor of 1 avoids dividing by zero.
    const float step = std::max(configuration.cornerSize * std::min(Screen::Size().x, Screen::Size().y) / 4, 1.0f);
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step)));
    // Starts at 1 because `from` was the end of the piece before.
    for (int i = 1; i <= steps; ++i) TrackTouch(Lerp(from, to, static_cast<float>(i) / steps));
}

Task<> TesterGUILauncherService::RecalculateScreen() {
    try {
        // The corners follow a frame after the size change; until then the old bounds apply.
        co_await NextFrame();
        CalculateScreenCorners();
    } catch (const std::exception& error) {
        Log::ErrorFormat("[TesterGUI] Failed to calculate screen corners: {0}", error);
    }
}

void TesterGUILauncherService::CalculateScreenCorners() {
    // For a `cornerSize` of 0.2 on 1920x1080, the bounds are (384, 216) and (1536, 864).
    vBottomLeft = configuration.cornerSize * Screen::Size();
    vTopRight = (1 - configuration.cornerSize) * Screen::Size();
}

ScreenCorner TesterGUILauncherService::GetCorner(Vec2 point) const {
    const bool isLeft = point.x <= vBottomLeft.x;
    const bool isBottom = point.y <= vBottomLeft.y;
    const bool isRight = point.x >= vTopRight.x;
    const bool isTop = point.y >= vTopRight.y;
    // A corner needs both axes: with those bounds (100, 900) is `TopLeft`, but (100, 500) touches
    // just the left edge and is `None`.
    if (isLeft && isTop) return ScreenCorner::TopLeft;
    if (isLeft && isBottom) return ScreenCorner::BottomLeft;
    if (isRight && isTop) return ScreenCorner::TopRight;
    if (isRight && isBottom) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

void TesterGUILauncherService::TrackTouch(Vec2 point) {
    const ScreenCorner corner = GetCorner(point);
    // Resting in a corner counts once. `None` is remembered too, so leaving a corner and coming
    // back is a new entry.
    if (std::exchange(lastCorner, corner) == corner) return;
    const ScreenCorner nextCorner = configuration.sequence[currentSequenceIndex];
    if (corner != nextCorner) {
        // Crossing the middle keeps the progress. After a wrong corner `lastCorner` is `None`, so
        // the next sample in that same corner is judged again and can begin a new attempt if the
        // sequence starts there.
        if (corner != ScreenCorner::None) ResetTracking();
    } else if (++currentSequenceIndex == configuration.sequence.size()) {
        ResetTracking();
        ShowTesterGUI();
    }
}

void TesterGUILauncherService::ResetTracking() {
    currentSequenceIndex = 0;
    lastCorner = ScreenCorner::None;
}

}  // namespace sw::Halvex::TesterGUI

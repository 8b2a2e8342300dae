/*
 * Collects the duration of each frame while measuring, and redraws the graph from these samples
 * while it is visible. The constructor sets up a default buffer and displayer, which
 * initialization replaces from the config. Measuring and visibility are separate states: showing
 * starts measuring, but hiding does not stop it.
 */
#include "tester_panel/sections/fps_counter_service.h"

#include "base/clock.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/prefs_param.h"
#include "tester_panel/shell/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {

void FpsCounterService::Describe(TypeBuilder<FpsCounterService>& type) {
    DescribeService(type).Requires<TesterGUIService, IComponentHostService>();
}

void FpsCounterService::Configure(const FPSCounterSettings& configured) {
    // Applied before either object is made, so that the buffer's sample count and the texture's
    // column count agree.
    const FPSCounterSettings settings = FpsGraphDisplayer::Supported(configured);
    samples = std::make_unique<FrameTimeBuffer>(settings.sampleCount);
    displayer = std::make_unique<FpsGraphDisplayer>(settings, *samples);
}

void FpsCounterService::OnInitialize() {
    const auto node = Core::GetConfigNode<TesterGUIConfigNode>();
    Configure(node->fpsCounterSettings);
    if (node->fpsCounterSettings.captureInTheBackground) return StartMeasurements();
    // Without background capture, measuring waits for the panel to open or the graph to be shown;
    // closing the panel leaves it running.
    Core::GetService<TesterGUIService>()->onVisibilityChanged.Subscribe(this, [this](bool isPanelVisible) {
        if (isPanelVisible) StartMeasurements();
    });
}

void FpsCounterService::OnDeinitialize() {
    Hide();
    StopMeasurements();
    if (const Ref panel = Core::GetService<TesterGUIService>()) panel->onVisibilityChanged.UnsubscribeAll(this);
}

void FpsCounterService::SetVisbile(bool visible) {
    // Returning on no change keeps the displayer from being subscribed twice.
    if (std::exchange(isVisible, visible) == visible) return;
    auto& drawing = TesterGUIDocumentHandler::Instance().drawing;
    if (!visible) return drawing.UnsubscribeAll(displayer.get());
    for (const GraphEdgeSetting& setting : graphEdgeSettings) {
        displayer->SetEdge(setting.edge, FloatParam(setting.key, setting.onBottom).Value());
    }
    drawing.Subscribe(displayer.get(), &FpsGraphDisplayer::DrawGraph);
    StartMeasurements();
}

void FpsCounterService::StartMeasurements() {
    if (isMeasuring) return;
    Core::componentHost->frame.Subscribe(this, &FpsCounterService::OnFrame);
    isMeasuring = true;
}

void FpsCounterService::StopMeasurements() {
    // The flag is cleared even when the component host is already gone.
    if (std::exchange(isMeasuring, false) && Core::componentHost) Core::componentHost->frame.UnsubscribeAll(this);
}

void FpsCounterService::OnFrame() {
    // Unscaled, so a slowed or paused game does not distort the frame times.
    samples->Add(Clock::UnscaledDeltaTime());
    if (isVisible) displayer->RedrawTexture();
}

}  // namespace sw::Halvex::TesterGUI

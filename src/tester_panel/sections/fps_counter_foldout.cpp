/*
 * Adds controls that drive the running counter service: visibility, opacity, the four graph edges
 * and a marker. The sliders act on the service's current displayer, fetched at each change.
 * Building the section also moves the graph, because each edge is set to its slider's value at
 * once.
 */
#include "tester_panel/sections/fps_counter_foldout.h"

#include "base/type_builder.h"
#include "framework/core/core.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/sections/tool_foldouts.h"
#include "tester_panel/shell/element_factory.h"
#include "tester_panel/shell/prefs_param.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr float defaultOpacity = 0.8f;
// Above 0, so the slider cannot fade the graph out entirely.
constexpr float lowestOpacity = 0.2f;

void AddVisibilityButtons(IElementFactory& factory, Ref<FpsCounterService> counter) {
    // Both buttons are made without a handler, because the shared handler below needs to reach
    // both.
    const Ref<Doc::Button> show = AddButton(factory, "Show Fps Counter", {});
    const Ref<Doc::Button> hide = AddButton(factory, "Hide Fps Counter", {});
    const auto setVisible = [counter, show, hide](bool visible) {
        counter->SetVisbile(visible);
        show->SetEnabled(!visible);
        hide->SetEnabled(visible);
    };
    show->clicked.Subscribe(counter, [setVisible] { setVisible(true); });
    hide->clicked.Subscribe(counter, [setVisible] { setVisible(false); });
    // Sets the buttons to match the service; its state is unchanged, so SetVisbile returns early.
    setVisible(counter->IsVisible());
}

void AddPositioning(IElementFactory& factory, Ref<FpsCounterService> counter) {
    const auto top = factory.GetButton("Position on top", {});
    const auto bottom = factory.GetButton("Position on Bottom", {});
    for (const GraphEdgeSetting& setting : graphEdgeSettings) {
        const auto setEdge = [counter, edge = setting.edge](float value) { counter->Displayer().SetEdge(edge, value); };
        const auto slider = factory.GetSlider(setting.label, setting.key, setting.onTop, setEdge);
        factory.Add(slider);
        setEdge(slider->Value());
        // Not through the slider's change: it may already stand there while the graph is elsewhere.
        const auto place = [slider, setEdge, key = setting.key](float value) {
            // A silent move does not run the slider's handler, so the value is stored and applied
            // here by hand.
            MoveSilently(*slider, value);
            FloatParam::Store(key, value);
            setEdge(value);
        };
        // Each pass adds one handler per button, so a click moves all four edges: the bottom
        // button sets Y to 0.86 and 0.95.
        top->clicked.Subscribe(std::bind_front(place, setting.onTop));
        bottom->clicked.Subscribe(std::bind_front(place, setting.onBottom));
    }
    // Made before the loop, which subscribes to them, yet placed below the sliders.
    factory.Add(top);
    factory.Add(bottom);
}

}  // namespace

void FpsCounterFoldout::Describe(TypeBuilder<FpsCounterFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void FpsCounterFoldout::FillContent(IElementFactory& factory) {
    const Ref counter = Core::GetService<FpsCounterService>();
    if (!counter) return;
    AddVisibilityButtons(factory, counter);
    const auto opacity = factory.GetSlider("Opacity", "fpsOpacity", defaultOpacity,
                                           [counter](float value) { counter->Displayer().SetOpacity(value); });
    opacity->SetRange(lowestOpacity, 1);
    factory.Add(opacity);
    AddPositioning(AddSubFactory(factory, "Positioning"), counter);
    AddFrameRateSlider(factory);
    AddButton(factory, "Place marker", [counter] { counter->PlaceFPSMarker({}); });
}

}  // namespace sw::Halvex::TesterGUI

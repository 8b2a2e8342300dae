#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/document/widgets.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/shell/tester_gui_service.h"

// The tester panel over the framework, ad mediation and the sandbox. Controls are operated through the real input path.
namespace sw::test {

/// With the panel closed, unless an earlier launch or the overrides open it.
void StartTesterPanel(std::string_view configOverrides = {});
/// The same with the sections that are hidden by default, over the demo scene.
void StartQaPanel();

Halvex::TesterGUI::TesterGUIService& TesterPanel();
Halvex::TesterGUI::OutputPanel& TesterConsole();
/// Throws while the panel is hidden.
Doc::Element& PanelRoot();
/// The status bar's text.
std::string PanelStatus();

/// One drag through these points, given in fractions of the screen from its bottom left corner.
void DragThrough(const std::vector<Vec2>& points);
void OpenPanel();

/// The captions of nested controls, from the outside in. The last is looked for anywhere inside the one before it.
using ControlPath = std::vector<std::string>;
/// Opens the foldouts on the way by tapping them, and scrolls the control into view.
Doc::Element& Reach(const ControlPath& path);
template <class T>
T& Reach(const ControlPath& path) {
    return dynamic_cast<T&>(Reach(path));
}
void Press(const ControlPath& path);
/// Taps the track where `value` is; a value beyond the range goes to its end.
void Slide(Doc::Slider& slider, float value);
/// Of all labels and buttons inside, displayed or not.
std::vector<std::string> TextsIn(const Doc::Element& element);
/// The console's rows in view, from the top.
std::vector<std::shared_ptr<Doc::Label>> ConsoleRows();

}  // namespace sw::test

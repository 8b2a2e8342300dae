/*
 * Starts the tester panel over the sandbox and the ad services, and operates it by queued input
 * instead of calling its handlers. `Reach` is the centre: it walks down a path of captions, opens
 * closed foldouts and scrolls, and `Press` taps what it finds. Positions are read from the
 * laid-out document, so frames have to run between an action and the next look at the screen.
 * `PanelStatus`, `TextsIn` and `ConsoleRows` read back what the panel shows.
 */
#include "support/tester_panel/panel_run.h"

#include "base/text.h"
#include "base/type_registry.h"
#include "engine/render/screen.h"
#include "engine/settings.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/scroll_view.h"
#include "framework/core/core.h"
#include "support/ads/ads_run.h"
#include "support/sandbox/sandbox_run.h"
#include "tester_panel/register_types.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::test {
namespace {

using namespace Halvex::TesterGUI;

// Covers buttons and controls with a bool, float or string value. Anything else gives an empty
// caption and so cannot be found by name; a control with another value type needs a branch of its
// own here.
std::string CaptionOf(const Doc::Element& element) {
    if (const auto* button = dynamic_cast<const Doc::Button*>(&element)) return button->Text();
    if (const auto* control = dynamic_cast<const Doc::ValueElement<bool>*>(&element)) return control->Text();
    if (const auto* control = dynamic_cast<const Doc::ValueElement<float>*>(&element)) return control->Text();
    const auto* control = dynamic_cast<const Doc::ValueElement<std::string>*>(&element);
    return control ? control->Text() : "";
}

Doc::Element& FindControl(const Doc::Element& within, const std::string& caption) {
    // The first match wins. Where a caption occurs more than once, the path has to name an
    // enclosing control to tell them apart.
    for (const auto& element : within.Content().QueryAll()) {
        if (CaptionOf(*element) == caption) return *element;
    }
    throw Error("There is no control '" + caption + "' among: " + Join(TextsIn(within), " | "));
}

/// Of a foldout, its title.
Doc::Element& HandleOf(Doc::Element& control) {
    // The centre of an open foldout lies somewhere in its content, so a tap there would miss the
    // title that opens and closes it.
    if (const auto* foldout = dynamic_cast<Doc::Foldout*>(&control)) return foldout->Caption();
    return control;
}

}  // namespace

void StartTesterPanel(std::string_view configOverrides) {
    StartSandbox();
    RegisterTypes(TypeRegistry::Global());
    StartAdServices(configOverrides);
}

void StartQaPanel() {
    // Set before the start, so that the panel is built with the hidden sections included.
    Settings::Set("tester.qa", "true");
    StartTesterPanel();
    Scenes::Load("scenes/tester_demo");
    Frames();
}

TesterGUIService& TesterPanel() {
    return *Halvex::Core::GetService<TesterGUIService>();
}

OutputPanel& TesterConsole() {
    return TesterPanel().Console();
}

Doc::Element& PanelRoot() {
    return *Ref<Doc::Element>(TesterGUIDocumentHandler::Instance().GetDoc()->Root());
}

std::string PanelStatus() {
    return PanelRoot().Query(UIObjectNames::statusBar)->Query<Doc::Label>()->Text();
}

// `points` must not be empty. Each leg takes five moves with a frame after each, so the panel sees
// a path and not a jump. From x 0.1 to 0.9 the moves go to 0.108, 0.3, 0.5, 0.7 and 0.9 of the
// width. The minimum of 0.01 keeps a leg's first move from repeating the point where the pointer
// already is.
void DragThrough(const std::vector<Vec2>& points) {
    constexpr int framesPerLeg = 4;
    Input::QueuePress(points.front() * Screen::Size());
    Frames();
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        for (int frame = 0; frame <= framesPerLeg; ++frame) {
            const float along = std::max(static_cast<float>(frame) / framesPerLeg, 0.01f);
            Input::QueueMove(Lerp(points[leg - 1], points[leg], along) * Screen::Size());
            Frames();
        }
    }
    Input::QueueRelease(points.back() * Screen::Size());
    Frames();
}

void OpenPanel() {
    // The gesture that opens the panel is a clockwise loop near the screen's edges, which starts
    // and ends at the top left.
    DragThrough({{0.1f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.9f}});
}

Doc::Element& Reach(const ControlPath& path) {
    const auto tools = PanelRoot().Query<Doc::ScrollView>(UIObjectNames::toolbarPanelName);
    Doc::Element* at = tools.get();
    for (const std::string& caption : path) {
        // A closed foldout is opened before the search for the next caption inside it. An open one
        // is left alone, since a tap would close it. The check looks at the control reached so
        // far, so a foldout at the end of the path stays as it is.
        if (const auto* foldout = dynamic_cast<Doc::Foldout*>(at); foldout && !foldout->Value()) {
            TapAt(HandleOf(*at).ScreenRect().Center());
        }
        at = &FindControl(*at, caption);
        tools->ScrollTo(HandleOf(*at));
        // Lets the scrolling reach the layout; the next tap uses the control's place on the
        // screen.
        Frames();
    }
    return *at;
}

void Press(const ControlPath& path) {
    TapAt(HandleOf(Reach(path)).ScreenRect().Center());
}

void Slide(Doc::Slider& slider, float value) {
    // With a range of 0 to 10 and a track from x 100 to 300, the value 2.5 is a quarter of the way
    // and the tap lands at x 150.
    const Rect track = slider.Query({}, "slider-track")->ScreenRect();
    TapAt({Lerp(track.min.x, track.max.x, InverseLerp(slider.Low(), slider.High(), value)), track.Center().y});
}

std::vector<std::string> TextsIn(const Doc::Element& element) {
    std::vector<std::string> texts;
    for (const auto& text : element.Content().QueryAll<Doc::TextElement>()) {
        // Texts of the class "mark" are left out, and so do not show up in the message of
        // `FindControl` either.
        if (!text->HasClass("mark")) texts.push_back(text->Text());
    }
    return texts;
}

std::vector<std::shared_ptr<Doc::Label>> ConsoleRows() {
    // A frame runs first, so that lines written just before the call have their rows. Rows that
    // are not displayed remain in the document and are taken out of the result below.
    Frames();
    auto rows = PanelRoot().QueryAll<Doc::Label>({}, UIStyles::consoleLine);
    std::erase_if(rows, [](const auto& row) { return !row->IsDisplayed(); });
    return rows;
}

}  // namespace sw::test

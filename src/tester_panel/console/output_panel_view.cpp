/*
 * Builds the bar above the console's rows and the controls in it. "Clear" empties the console,
 * "More" jumps to the console's own section and folds or unfolds it, and the optional auto scroll
 * switch is tied to the panel's setting in both directions. The callbacks are wrapped in
 * WhileAlive, because the elements can outlast the panel they call.
 */
#include "engine/ui/document/list_view.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/tester/element_factory_extensions.h"
#include "tester_panel/console/console_foldout.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr float topBarHeight = 40;
constexpr float buttonWidth = 50;
constexpr float gap = 2;
constexpr float toggleWidth = 180;
// Comes to (2 + 50) * 2 * 0.9 = 93.6, slightly less than the room the two buttons and their gaps
// take up.
constexpr float toggleRight = (gap + buttonWidth) * 2 * 0.9f;
constexpr float toggleScale = 0.7f;
constexpr float toggleOpacity = 0.7f;
constexpr Color toggleBackground = Colors::black.WithAlpha(0.4f);
constexpr Color frameColor{7, 0, 0, 7};
constexpr float frameWidth = 2;

void StyleTopButton(Doc::Button& button, float rightMargin) {
    button.AddClass(UIStyles::valueCopyClass);
    Doc::Style& style = button.EditStyle();
    style.position = Doc::Position::Absolute;
    style.width = buttonWidth;
    style.margin.right = rightMargin;
}

void StyleTopToggle(Doc::Toggle& toggle) {
    Doc::Style& style = toggle.EditStyle();
    style.position = Doc::Position::Absolute;
    style.right = toggleRight;
    style.width = toggleWidth;
    style.margin.top = gap;
    style.padding = gap;
    style.opacity = toggleOpacity;
    style.backgroundColor = toggleBackground;
    style.scale = toggleScale;
}

// Starts at the parent, so the nearest enclosing view is found even if the element is a scroll
// view itself. Running out of parents throws.
Doc::ScrollView& ScrollViewAround(const Doc::Element& element) {
    for (Doc::Element* around = element.Parent(); around; around = around->Parent()) {
        if (auto* view = dynamic_cast<Doc::ScrollView*>(around)) return *view;
    }
    throw InvalidOperationError("The section is in no scroll view.");
}

}  // namespace

std::shared_ptr<Doc::Element> OutputPanel::GetConsoleTop(IElementFactory& factory) {
    auto bar = std::make_shared<Doc::Element>(UIStyles::consoleTop);
    Doc::Style& style = bar->EditStyle();
    style.flexDirection = Doc::FlexDirection::Row;
    style.height = topBarHeight;
    style.overflow = Doc::Overflow::Hidden;
    if (Core::GetConfigNode<TesterGUIConfigNode>()->displayConfiguration.showAutoScrollOnMain) {
        const auto toggle = GetAutoScrollToggle(factory, "Auto Scroll", *this);
        StyleTopToggle(*toggle);
        bar->Add(toggle);
    }
    // The buttons are placed absolutely, so the margins keep them apart: "Clear" covers 2 to 52
    // from the right edge, and "More" starts at 50 + 2 * 2 = 54.
    StyleTopButton(*AddButtonTo(factory, "More", WhileAlive(this, [this] { ToggleConsoleSection(); }), *bar),
                   buttonWidth + 2 * gap);
    StyleTopButton(*AddButtonTo(factory, "Clear", WhileAlive(this, [this] { Clear(); }), *bar), gap);
    return bar;
}

void OutputPanel::ToggleConsoleSection() {
    try {
        Doc::Foldout& section = *consoleFoldout->Foldout();
        // Done before the section is toggled, so if no scroll view is found the section stays as
        // it was.
        ScrollViewAround(section).ScrollTo(section);
        section.SetValue(!section.Value());
        listView->ScrollToItem(0);
    } catch (const Error& error) {
        Log::ErrorFormat("[TesterGUI:GetConsoleTop] Console Foldout not enabled? Exception {0}", error);
    }
}

void OutputPanel::SetFrameVisible(bool visible) {
    Doc::Style& style = listView->EditStyle();
    style.borderColor = frameColor;
    // A width of 0 hides the frame, so the colour can be set either way.
    style.borderWidth = visible ? frameWidth : 0;
    style.margin.top = gap;
}

std::shared_ptr<Doc::Toggle> GetAutoScrollToggle(IElementFactory& factory, const std::string& label,
                                                 OutputPanel& console) {
    auto toggle = factory.GetToggle(label, console.AutoScroll(),
                                    WhileAlive(&console, [&console](bool isOn) { console.SetAutoScroll(isOn); }));
    // Setting the value without notifying ends the round trip: a click reaches SetAutoScroll,
    // which raises the event, and the switches take the value without calling back.
    console.autoScrollChanged.Subscribe(toggle.get(), &Doc::Toggle::SetValueWithoutNotify);
    return toggle;
}

}  // namespace sw::Halvex::TesterGUI

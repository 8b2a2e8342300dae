/*
 * Builds the console's section of the tester panel and ties its controls to the shared
 * `OutputPanel`. Most controls write into the panel's `lineConfig`, which outlives them, and then
 * have the panel redraw its rows. Text filters take another way: `UpdateFilters` collects the
 * chosen texts and hands them to the panel with the invert flag. The panel must be fetched before
 * any control is made, and the text filter must exist before `UpdateFilters` runs.
 */
#include "tester_panel/console/console_foldout.h"

#include "base/rounding.h"
#include "base/type_builder.h"
#include "framework/core/core.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/shell/element_factory.h"
#include "tester_panel/shell/prefs_param.h"
#include "tester_panel/shell/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {
namespace {

// Slider limits, in characters of the message.
constexpr std::pair<float, float> zoomStartRange{0, 160};
constexpr std::pair<float, float> zoomLengthRange{20, 300};
/// How far the length must exceed the start.
constexpr float zoomLead = 10;

}  // namespace

void ConsoleFoldout::Describe(TypeBuilder<ConsoleFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void ConsoleFoldout::FillContent(IElementFactory& factory) {
    foldout = factory.Foldout();
    console = &Core::GetService<TesterGUIService>()->Console();
    AddActions(factory);
    AddLineToggles(factory);
    AddFilters(factory);
    AddZoom(AddSubFactory(factory, "Substring zoom"));
    // Comes after the controls are built: it needs `textMatch` from `AddFilters` and the invert
    // flag that `AddLineToggles` has set.
    UpdateFilters();
    console->Refresh();
}

void ConsoleFoldout::AddActions(IElementFactory& factory) {
    // The action callbacks hold the panel itself, so they need nothing from this section.
    AddToggle(factory, "Show console", console->IsVisible(),
              [panel = console](bool isOn) { panel->SetIsVisible(isOn); });
    AddButton(factory, "Clear", [panel = console] {
        panel->Clear();
        DisplayStatusViaService("Cleared console");
    });
    AddButton(factory, "Clear half of messages", [panel = console] {
        DisplayStatusViaService(panel->ClearHalf() ? "Cleared half of messages" : "Not enough messages");
    });
    AddButton(factory, "Copy to clipboard", [panel = console] {
        panel->CopyToClipboard();
        DisplayStatusViaService("Copied Console to Clipboard");
    });
    factory.Add(GetAutoScrollToggle(factory, "Auto scroll", *console));
}

void ConsoleFoldout::AddLineToggles(IElementFactory& factory) {
    ConsoleLineHandlerConfiguration& lines = console->lineConfig;
    // Copies the toggle's starting value into the flag, then keeps the two in step. `flag` must
    // refer into the panel's `lineConfig`, not to a local, because the callback keeps the
    // reference after this method returns.
    const auto add = [&](const std::shared_ptr<Doc::Toggle>& toggle, bool& flag) {
        flag = toggle->Value();
        toggle->changed.Subscribe(console, [self = Ref(this), &flag](const Doc::Change<bool>& change) {
            flag = change.value;
            self->UpdateFilters();
        });
        factory.Add(toggle);
    };

    // This one setting is stored under two keys.
    constexpr const char* numbers = "Line numbers";
    const auto numbersToggle =
        factory.GetToggle(numbers, "lineNumbers", {}, BoolParam(numbers, lines.lineNumbers).Value());
    StoreChanges(*numbersToggle, numbers);
    add(numbersToggle, lines.lineNumbers);
    add(factory.GetToggle("Case insensitive", "filterCase", {}, false), lines.caseInsensitive);
    add(factory.GetToggle("Exclude (invert)", lines.invertFilter, {}), lines.invertFilter);
}

void ConsoleFoldout::AddFilters(IElementFactory& factory) {
    colors = std::make_unique<ColorSubFilter>(factory, console->lineConfig);
    colors->onChanged.Subscribe(this, &ConsoleFoldout::UpdateColors);
    factory.Add(colors->GetVisualElement());
    // The flag in `lineConfig` may still hold what an earlier section left there, so it is matched
    // to the new controls at once.
    UpdateColors();

    textMatch = std::make_unique<StringFilter>(factory, console->lineConfig, "Text match");
    textMatch->onChanged.Subscribe(this, &ConsoleFoldout::UpdateFilters);
    factory.Add(textMatch->GetVisualElement());
}

void ConsoleFoldout::AddZoom(IElementFactory& zoom) {
    ConsoleLineHandlerConfiguration& lines = console->lineConfig;
    AddToggle(zoom, "Enabled", lines.useMessageZoom, [panel = console](bool isOn) {
        panel->lineConfig.useMessageZoom = isOn;
        panel->RefreshItems();
    });

    const auto addSlider = [&](const char* label, std::pair<float, float> range, const char* key, int& setting) {
        const float stored = FloatParam(key, static_cast<float>(setting)).Value();
        const Ref<Doc::Slider> slider = AddRangeSlider(zoom, label, range, stored, {});
        // Taken from the slider and not from the stored number, so the setting agrees with what
        // the control shows. The fraction is dropped: 47.9 gives 47.
        setting = TruncateToInt(slider->Value());
        StoreChanges(*slider, key);
        slider->changed.Subscribe(console, [panel = console, &setting](const Doc::Change<float>& change) {
            setting = TruncateToInt(change.value);
            panel->RefreshItems();
        });
        return slider;
    };
    const Ref start = addSlider("〖    Start", zoomStartRange, "zoomFrom", lines.zoomStart);
    const Ref length = addSlider("       Len    〗", zoomLengthRange, "zoomTo", lines.zoomLength);
    // Raises a length that is too close to the start: with start 100, a length of 60 becomes 110,
    // while 150 stays. The start ends at 160, so a raised length is at most 170 and fits its
    // slider's range. Running again on its own result changes nothing.
    length->changed.Subscribe(
        [start, length] { length->SetValue(std::max(length->Value(), start->Value() + zoomLead)); });
}

void ConsoleFoldout::UpdateColors() {
    // Rows are colored by preset only while the color filter is enabled and has a chosen text;
    // otherwise `ColorOf` goes by kind.
    console->lineConfig.enableColorFiltering = !colors->CurrentFilter().empty();
    console->RefreshItems();
}

void ConsoleFoldout::UpdateFilters() {
    std::vector<std::string> filters = textMatch->CurrentFilter();
    // Must be asked before the next line moves the list away.
    console->SetFrameVisible(!filters.empty());
    console->SetFilters(std::move(filters), console->lineConfig.invertFilter);
    console->RefreshItems();
}

}  // namespace sw::Halvex::TesterGUI

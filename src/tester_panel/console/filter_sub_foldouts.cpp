/*
 * Builds the console's two filter sections and reports which texts are chosen in them.
 * `GetVisualElement` lays out the shared part, an enabling toggle and one toggle per option, and
 * lets `Complete` add what is special to the section. A change raises `onChanged`, and the
 * listener then asks `CurrentFilter` for the texts. `StringFilter` adds a text of the user's own,
 * while `ColorSubFilter` also writes its toggles into the presets from which rows are colored.
 */
#include "tester_panel/console/filter_sub_foldouts.h"

#include <algorithm>

#include "framework/tester/element_factory_extensions.h"
#include "tester_panel/shell/prefs_param.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr bool defaultFilterValue = true;
constexpr const char* customFilterKey = "Custom Filter";
constexpr float customToggleShift = 4;
constexpr float swatchWidth = 10;
constexpr float swatchLeft = 2;
constexpr float swatchInset = 1;
// The swatch ends at 2 + 10 = 12, which leaves a gap before the toggle's text.
constexpr float roomForSwatch = 20;

// Keeps the texts in the order in which they first came.
void AddOnce(std::vector<std::string>& texts, const std::string& text) {
    if (std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
}

void AddSwatch(Doc::Toggle& toggle, Color color) {
    toggle.EditStyle().padding.left = roomForSwatch;
    Doc::Style& swatch = toggle.AddNew()->EditStyle();
    // Out of the layout's flow, the swatch does not push the text. With top and bottom set and no
    // height, it stretches with the toggle.
    swatch.position = Doc::Position::Absolute;
    swatch.backgroundColor = color;
    swatch.width = swatchWidth;
    swatch.top = swatch.bottom = swatchInset;
    swatch.left = swatchLeft;
}

}  // namespace

// Call it once for each object, since `createdToggles` is only ever added to.
std::shared_ptr<Doc::Element> FilterSubFoldout::GetVisualElement() {
    IElementFactory& section = factory->GetSubFactory(Name());
    enableToggle = AddToggle(section, "Enabled", false, {});
    AddLabel(section, "Filters:");
    for (const std::string& option : GetFilterOptions()) {
        // The section's name is part of the stored key, so the same text keeps separate values in
        // sections with different names.
        const auto toggle = section.GetToggle(option, option + Name(), {}, defaultFilterValue);
        section.Add(toggle);
        FollowEnableToggle(*toggle);
        createdToggles.emplace_back(toggle);
    }
    Complete(*section.Foldout());

    // Comes after `Complete`, where `ColorSubFilter` subscribes the handlers that update its
    // presets, which listeners of `onChanged` go on to use.
    for (const auto& toggle : createdToggles) toggle->changed.Subscribe(this, [this] { onChanged.Raise(); });
    enableToggle->changed.Subscribe(this, [this] {
        // `CanBeEnabled` has a veto: with no color preset enabled, the toggle can be on while the
        // filter stays off.
        enabled = enableToggle->Value() && CanBeEnabled();
        onChanged.Raise();
    });
    return section.Content();
}

void FilterSubFoldout::FollowEnableToggle(Doc::Element& control) {
    // Matches the enabling toggle, which starts off.
    control.SetEnabled(false);
    enableToggle->changed.Subscribe(&control,
                                    [&control](const Doc::Change<bool>& change) { control.SetEnabled(change.value); });
}

std::vector<std::string> FilterSubFoldout::CurrentFilter() const {
    // While disabled the list is empty, whichever toggles are on.
    return enabled ? ChosenTexts() : std::vector<std::string>();
}

std::vector<std::string> FilterSubFoldout::ChosenTexts() const {
    std::vector<std::string> texts;
    for (const auto& toggle : createdToggles) {
        if (toggle->Value()) AddOnce(texts, toggle->Text());
    }
    return texts;
}

std::vector<std::string> StringFilter::GetFilterOptions() const {
    std::vector<std::string> options = config.settings.predefinedFilters;
    // An empty text would make a toggle without a label, and `ConsoleMessageFilter` ignores it
    // anyway.
    std::erase(options, "");
    return options;
}

void StringFilter::Complete(Doc::Foldout& content) {
    content.SetText(label);
    IElementFactory& section = factory->GetFactory(content.shared_from_this());
    useCustom = AddToggle(section, "Use Custom Filter", false, WhileAlive(this, [this](bool) { onChanged.Raise(); }));
    useCustom->EditStyle().margin.left = customToggleShift;
    // The stored text comes back, but the toggle above starts off, so the text is not used until
    // the user turns it on or edits it.
    customText = AddTextField(section, "Custom:", StringParam(customFilterKey).Value(),
                              WhileAlive(this, [this](const std::string& text) {
                                  // Typing turns the custom filter on and clearing the text turns
                                  // it off. It is set without notice so that one edit does not
                                  // raise `onChanged` twice.
                                  useCustom->SetValueWithoutNotify(!text.empty());
                                  onChanged.Raise();
                              }));
    StoreChanges(*customText, customFilterKey);
    FollowEnableToggle(*useCustom);
    FollowEnableToggle(*customText);
}

std::vector<std::string> StringFilter::ChosenTexts() const {
    std::vector<std::string> texts = FilterSubFoldout::ChosenTexts();
    // A custom text equal to a chosen option is listed once.
    if (useCustom->Value() && !customText->Value().empty()) AddOnce(texts, customText->Value());
    return texts;
}

std::vector<std::string> ColorSubFilter::GetFilterOptions() const {
    std::vector<std::string> options;
    for (const ColorFilterConfiguration& preset : config.settings.colorFilters) options.push_back(preset.filterString);
    return options;
}

void ColorSubFilter::Complete(Doc::Foldout& content) {
    std::vector<ColorFilterConfiguration>& presets = config.settings.colorFilters;
    // Without presets there are no toggles either, so the loop below does nothing.
    if (presets.empty()) {
        AddLabelTo(*factory, "No color filtering presets found.", content);
        AddLabelTo(*factory, "Please add color filters in config node", content);
        enableToggle->SetDisplayed(false);
    }
    for (const auto& toggle : createdToggles) {
        // The search finds a preset, because each toggle was made from a `filterString` in this
        // same list.
        auto& preset = *std::ranges::find(presets, toggle->Text(), &ColorFilterConfiguration::filterString);
        AddSwatch(*toggle, preset.color);
        preset.enabled = toggle->Value();
        // The handler keeps a reference into the vector, so presets must not be added or removed
        // while the toggles live.
        toggle->changed.Subscribe(this, [&preset](const Doc::Change<bool>& change) { preset.enabled = change.value; });
    }
}

bool ColorSubFilter::CanBeEnabled() const {
    return std::ranges::any_of(config.settings.colorFilters, &ColorFilterConfiguration::enabled);
}

}  // namespace sw::Halvex::TesterGUI

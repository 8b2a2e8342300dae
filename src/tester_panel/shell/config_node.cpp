/*
 * Describes the panel's configuration field by field for the type system, and answers two
 * questions from it: whether a section is displayed and whether the panel opens at the start.
 * TesterGUIConfigNode gathers the smaller structures, each of which describes itself. A section's
 * visibility comes from its configured entry or else from an attribute on its class. Opening at
 * the start also depends on a value in the preferences.
 */
#include "tester_panel/shell/config_node.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/storage/preferences.h"
#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::TesterGUI {

void GeneralConfiguration::Describe(TypeBuilder<GeneralConfiguration>& type) {
    using Self = GeneralConfiguration;
    // The text is the field's name in the description and is separate from the member, so renaming
    // the member alone leaves that name as it was.
    type.Field("showOnStartup", &Self::showOnStartup);
    type.Field("disableTesterGUI", &Self::disableTesterGUI);
    type.Field("rememberStateBetweenSessions", &Self::rememberStateBetweenSessions);
}

void LauncherConfiguration::Describe(TypeBuilder<LauncherConfiguration>& type) {
    type.Field("sequence", &LauncherConfiguration::sequence);
    type.Field("cornerSize", &LauncherConfiguration::cornerSize);
}

void DisplayConfiguration::Describe(TypeBuilder<DisplayConfiguration>& type) {
    using Self = DisplayConfiguration;
    type.Field("sortingOrder", &Self::sortingOrder);
    type.Field("panelSettingsFileName", &Self::panelSettingsFileName);
    type.Field("uxmlFileName", &Self::uxmlFileName);
    type.Field("showAutoScrollOnMain", &Self::showAutoScrollOnMain);
    // The value becomes the alpha of the panel's background, hence 0 to 1.
    type.Field("backgroundOpacity", &Self::backgroundOpacity).Range(0, 1);
}

void ColorFilterConfiguration::Describe(TypeBuilder<ColorFilterConfiguration>& type) {
    using Self = ColorFilterConfiguration;
    type.Field("filterString", &Self::filterString);
    type.Field("color", &Self::color);
    // The mark keeps a switch that changes while the panel is in use out of the JSON.
    type.Field("enabled", &Self::enabled).Mark(JsonMark::dontSerializeToJson);
}

void ConsoleConfiguration::Describe(TypeBuilder<ConsoleConfiguration>& type) {
    using Self = ConsoleConfiguration;
    type.Field("showConsole", &Self::showConsole);
    type.Field("bufferLength", &Self::bufferLength);
    type.Field("bufferRemoveChunk", &Self::bufferRemoveChunk);
    type.Field("maxMessageLen", &Self::maxMessageLen);
    type.Field("colorFilters", &Self::colorFilters);
    type.Field("predefinedFilters", &Self::predefinedFilters);
}

void FPSCounterSettings::Describe(TypeBuilder<FPSCounterSettings>& type) {
    using Self = FPSCounterSettings;
    type.Field("captureInTheBackground", &Self::captureInTheBackground);
    type.Field("sampleCount", &Self::sampleCount);
    type.Field("textureHeight", &Self::textureHeight);
    type.Field("plotColor", &Self::plotColor);
    type.Field("guidesColor", &Self::guidesColor);
    type.Field("bgColor", &Self::bgColor);
    type.Field("bgColorAlt", &Self::bgColorAlt);
    type.Field("markerColor", &Self::markerColor);
    type.Field("initialRectNormalized", &Self::initialRectNormalized);
    type.Field("fontSize", &Self::fontSize);
    type.Field("opacity", &Self::opacity);
    type.Field("textureRefreshInterval", &Self::textureRefreshInterval);
}

void FoldoutVisibilityPreference::Describe(TypeBuilder<FoldoutVisibilityPreference>& type) {
    using Self = FoldoutVisibilityPreference;
    type.Field("foldoutType", &Self::foldoutType);
    type.Field("foldoutName", &Self::foldoutName);
    type.Field("enabled", &Self::enabled);
    type.Field("enabledByDefault", &Self::enabledByDefault);
}

void FoldoutVisibility::Describe(TypeBuilder<FoldoutVisibility>& type) {
    type.Field("foldoutStatus", &FoldoutVisibility::foldoutStatus);
}

bool FoldoutVisibility::GetDefaultEnabledStatus(const Type& section) {
    // The attribute sits on the section's class. CustomParameters, for one, sets it to false.
    return DefaultVisibilityAttribute::Of(section).enabledByDefault;
}

bool FoldoutVisibility::ShouldDisplayFoldout(const Type& section) const {
    // Entries are matched by class name, as in "TimeFoldout", and not by the title in the panel.
    const auto entry = std::ranges::find(foldoutStatus, section.Name(), &FoldoutVisibilityPreference::foldoutName);
    // An entry overrides the default both ways: one for "CustomParameters" with enabled true shows
    // that section although its default is false. The entry's own enabledByDefault is not
    // consulted, since the default is read from the class.
    return entry != foldoutStatus.end() ? entry->enabled : GetDefaultEnabledStatus(section);
}

void TesterGUIConfigNode::Describe(TypeBuilder<TesterGUIConfigNode>& type) {
    using Self = TesterGUIConfigNode;
    // Adds the base's description to the fields below.
    type.Base<ConfigNode>();
    type.Field("generalConfiguration", &Self::generalConfiguration);
    type.Field("launcherConfiguration", &Self::launcherConfiguration);
    type.Field("displayConfiguration", &Self::displayConfiguration);
    type.Field("console", &Self::console);
    type.Field("fpsCounterSettings", &Self::fpsCounterSettings);
    type.Field("enabledStatusConfiguration", &Self::enabledStatusConfiguration);
}

bool TesterGUIConfigNode::ShouldShowOnStart() const {
    // Comes first so that disabling wins over showOnStartup and over a remembered open panel.
    if (generalConfiguration.disableTesterGUI) return false;
    if (generalConfiguration.showOnStartup) return true;
    // The stored value counts only while remembering is on. With it on and showOnStartup off, a
    // stored 1 opens the panel and a stored 0 leaves it closed.
    return generalConfiguration.rememberStateBetweenSessions && Preferences::GetInt(visibilityPrefsKey) == 1;
}

}  // namespace sw::Halvex::TesterGUI

/*
 * Gathers the element names, style classes and colours that the panel's code uses, so that each
 * string is spelled in one place on the C++ side. The compiler cannot compare them with the layout
 * or the style sheet, so a changed value has to be changed there as well.
 */
#pragma once

#include "base/geometry.h"
// What the panel's code shares with assets/TesterGUI_Layout.xml and its style sheet.

namespace sw::Halvex::TesterGUI {

namespace UIObjectNames {
// Names of single elements, as opposed to the classes below. Their capitalization is mixed and is
// part of the name.
inline constexpr const char* background = "background";
inline constexpr const char* statusBar = "statusBar";
inline constexpr const char* consolePosSliderName = "ConsolePosSlider";
inline constexpr const char* screenScaleSliderName = "ScreenScaleSlider";
inline constexpr const char* toolbarPanelName = "ToolbarPanel";
inline constexpr const char* closeButtonName = "CloseButton";
inline constexpr const char* outputPanelName = "OutputPanel";
inline constexpr const char* appHeaderLabel = "appHeader";
}  // namespace UIObjectNames

namespace UIStyles {
inline constexpr const char* confirmButton = "confirm-button";
inline constexpr const char* cancelButton = "cancel-button";
inline constexpr const char* onClass = "onButton";
inline constexpr const char* offClass = "offButton";
inline constexpr const char* outputPanel = "output-panel";
inline constexpr const char* valueDescriptionClass = "valueDescription";
inline constexpr const char* valueTextClass = "valueText";
inline constexpr const char* valueCopyClass = "valueCopy";
inline constexpr const char* toggleClass = "toggleNested";
inline constexpr const char* dropdownFieldClass = "dropdownField";
inline constexpr const char* sliderClass = "sliderValue";
inline constexpr const char* sliderLabelClass = "sliderLabel";
// Easily confused with `sliderClass`, whose string is "sliderValue"; this one ends in "Label".
inline constexpr const char* sliderValueClass = "sliderValueLabel";
inline constexpr const char* valueBoxClass = "valueBox";
inline constexpr const char* rowClass = "rowClass";
inline constexpr const char* statusBoxInactive = "boolStatusBox";
// Added on top of `statusBoxInactive` by `BoolStatusDisplay`, which also reads its value back from
// this class. The style rules for it therefore have to override those of the inactive box.
inline constexpr const char* statusBoxActive = "boolStatusBoxActive";
inline constexpr const char* roundedBox = "roundedBox";
inline constexpr const char* logRow = "logRow";
inline constexpr const char* logLabel = "logLabel";
inline constexpr const char* dimText = "dimText";
inline constexpr const char* consoleLine = "consoleLine";
inline constexpr const char* label = "value-label";
inline constexpr const char* toolbarFoldout = "foldout-toolbar";
inline constexpr const char* subFoldout = "sub-foldout";
// Written with an underscore, unlike the hyphens in the two foldout classes above.
inline constexpr const char* outputFoldout = "output_foldout";
// The string differs from the constant's name: the status text carries the class "warning".
inline constexpr const char* statusText = "warning";
inline constexpr const char* logContent = "logContent";
inline constexpr const char* consoleTop = "console-top";
inline constexpr const char* logFiles = "log-files";
inline constexpr const char* eventLog = "event-log";
inline constexpr const char* providerButtons = "provider-buttons";

/// The grey of the background.
inline constexpr float baseBgLuma = 0.14f;
inline constexpr Color warningColor{1, 1, 0, 1};
inline constexpr Color errorColor{1, 0.2f, 0.4f, 1};
// Equal to `errorColor`, so the two cannot be told apart by colour; a change to one does not carry
// over to the other.
inline constexpr Color exceptionColor{1, 0.2f, 0.4f, 1};
inline constexpr Color normalColor{1, 1, 1, 1};
// The alpha is lowered too, so the result depends on what lies behind. Blended plainly over
// `baseBgLuma`, it comes to 0.7 * 0.7 + 0.14 * 0.3 = 0.532.
inline constexpr Color dimColor{0.7f, 0.7f, 0.7f, 0.7f};
}  // namespace UIStyles

}  // namespace sw::Halvex::TesterGUI

/*
 * Declares the section that builds the console's controls and passes their changes on to the
 * `OutputPanel`.
 */
#pragma once

#include <memory>

#include "framework/tester/tester_gui_foldout.h"
#include "tester_panel/console/filter_sub_foldouts.h"

namespace sw::Halvex::TesterGUI {

class OutputPanel;

/// The console's controls.
class ConsoleFoldout final : public Tracked, public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<ConsoleFoldout>& type);

    std::string Name() const override { return "Console"; }
    void FillContent(IElementFactory& factory) override;

    /// The section's entry; absent while the panel is hidden.
    Ref<Doc::Foldout> Foldout() const { return foldout; }

private:
    void AddActions(IElementFactory& factory);
    void AddLineToggles(IElementFactory& factory);
    void AddFilters(IElementFactory& factory);
    void AddZoom(IElementFactory& zoom);
    void UpdateColors();
    void UpdateFilters();

    Ref<Doc::Foldout> foldout;
    // Set in `FillContent` before any control is made; the `Add` and `Update` methods rely on it.
    Ref<OutputPanel> console;
    // Both filters are made in `AddFilters`, so `UpdateColors` and `UpdateFilters` must not run
    // before them.
    std::unique_ptr<ColorSubFilter> colors;
    std::unique_ptr<StringFilter> textMatch;
};

}  // namespace sw::Halvex::TesterGUI

#pragma once

#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::TesterGUI {

/// Stays empty, and so out of the panel, while no counter runs.
class FpsCounterFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<FpsCounterFoldout>& type);

    std::string Name() const override { return "FPS Counter"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace sw::Halvex::TesterGUI

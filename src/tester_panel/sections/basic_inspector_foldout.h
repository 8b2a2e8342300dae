#pragma once

#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::TesterGUI {

/// Browses the scenes' objects, and edits what their components describe.
class BasicInspectorFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<BasicInspectorFoldout>& type);

    std::string Name() const override { return "Basic Inspector"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace sw::Halvex::TesterGUI

#pragma once

#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::BusinessLogic {

/// The trackers' histories in the tester panel. Its buttons send real events, and add to the stored lifetime revenue.
class BusinessLogicFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<BusinessLogicFoldout>& type);

    std::string Name() const override { return "Business Logic"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace sw::Halvex::BusinessLogic

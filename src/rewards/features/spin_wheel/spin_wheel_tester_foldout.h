#pragma once

#include "framework/tester/tester_gui_foldout.h"

namespace sw::TindraWeb3SDK::SpinWheel {

/// The tester panel's buttons for the `SpinWheelAPITester` of the scene.
class SpinWheelTesterFoldout final : public Halvex::ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<SpinWheelTesterFoldout>& type);
    std::string Name() const override { return "Spin Wheel API"; }
    void FillContent(Halvex::IElementFactory& factory) override;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel

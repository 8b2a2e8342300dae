#pragma once

#include "framework/tester/tester_gui_foldout.h"

namespace sw::TindraWeb3SDK::LockSats {

/// The tester panel's buttons for the `JarsAPITester` of the scene.
class JarsTesterFoldout final : public Halvex::ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<JarsTesterFoldout>& type);
    std::string Name() const override { return "Jars API"; }
    void FillContent(Halvex::IElementFactory& factory) override;
};

}  // namespace sw::TindraWeb3SDK::LockSats

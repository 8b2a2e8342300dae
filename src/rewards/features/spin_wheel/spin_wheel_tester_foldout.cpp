/*
 * Fills a tester panel with one button for each test of the scene's SpinWheelAPITester. A table
 * pairs labels with member functions, so a new test needs only a new row there.
 */
#include "rewards/features/spin_wheel/spin_wheel_tester_foldout.h"

#include "engine/scene/scene.h"
#include "framework/tester/element_factory_extensions.h"
#include "rewards/features/spin_wheel/spin_wheel_api_tester.h"

namespace sw::TindraWeb3SDK::SpinWheel {

void SpinWheelTesterFoldout::Describe(TypeBuilder<SpinWheelTesterFoldout>& type) {
    type.Base<Halvex::ITesterGUIFoldout>();
}

void SpinWheelTesterFoldout::FillContent(Halvex::IElementFactory& factory) {
    // The tester is found on an inactive object too; without one the foldout stays empty.
    const Ref<SpinWheelAPITester> tester = Scenes::FindComponent<SpinWheelAPITester>(Inactive::Include);
    if (!tester) return;
    using Test = Task<> (SpinWheelAPITester::*)();
    const std::pair<const char*, Test> tests[] = {
        {"Current jackpot", &SpinWheelAPITester::TestGetCurrentJackpot},
        {"Remaining spins", &SpinWheelAPITester::TestGetRemainingSpins},
        {"Free spin", &SpinWheelAPITester::TestSpinWheel},
        {"Spin history", &SpinWheelAPITester::TestGetSpinHistory},
        {"Prizes", &SpinWheelAPITester::TestGetAvailableRewards},
    };
    for (const auto& [label, test] : tests) {
        Halvex::AddButton(factory, label, [tester, test] {
            // Checked again because the press can come long after the panel was filled.
            if (tester) ((*tester).*test)();
        });
    }
}

}  // namespace sw::TindraWeb3SDK::SpinWheel

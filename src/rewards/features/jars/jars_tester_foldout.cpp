/*
 * Fills a tester panel with one button for each jars test, bound to the tester component found
 * when the panel is built.
 */
#include "rewards/features/jars/jars_tester_foldout.h"

#include "engine/scene/scene.h"
#include "framework/tester/element_factory_extensions.h"
#include "rewards/features/jars/jars_api_tester.h"

namespace sw::TindraWeb3SDK::LockSats {

void JarsTesterFoldout::Describe(TypeBuilder<JarsTesterFoldout>& type) {
    type.Base<Halvex::ITesterGUIFoldout>();
}

void JarsTesterFoldout::FillContent(Halvex::IElementFactory& factory) {
    const Ref<JarsAPITester> tester = Scenes::FindComponent<JarsAPITester>(Inactive::Include);
    // Without that component the foldout stays empty.
    if (!tester) return;
    using Test = Task<> (JarsAPITester::*)();
    const std::pair<const char*, Test> tests[] = {
        {"Staking options", &JarsAPITester::TestGetStakingOptions},
        {"Jars", &JarsAPITester::TestGetUserJars},
        {"Stake", &JarsAPITester::TestStake},
        {"Unstake", &JarsAPITester::TestUnstake},
    };
    for (const auto& [label, test] : tests) {
        // Both are captured by value, since the table is local and the click comes later; the
        // tester is checked again because it may be gone by then.
        Halvex::AddButton(factory, label, [tester, test] {
            if (tester) ((*tester).*test)();
        });
    }
}

}  // namespace sw::TindraWeb3SDK::LockSats

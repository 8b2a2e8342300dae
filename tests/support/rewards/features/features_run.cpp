#include "support/rewards/features/features_run.h"

#include "base/type_registry.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/register_types.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_screen.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::test {

using namespace TindraWeb3SDK;

User StartEarning(WalletPlayer player, std::string_view moreWindows) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    const std::string windows =
        R"(<Include file="rewards/spin_wheel"/><Include file="rewards/jars"/>)" + std::string(moreWindows);
    constexpr auto managers = R"(<Object name="SpinWheelManager"><SpinWheelManager/></Object>
                                 <Object name="JarsManager"><JarsManager/></Object>)";
    return StartWallet(player, windows, managers);
}

void OpenSpinWheel() {
    WindowManager::Instance()->GetWindow<SpinWheel::UI::UISpinWheelScreen>()->ShowInstant();
    Seconds(1);
}

void OpenJars() {
    TapAndWait("Rewards");
    TapAndWait("SaveAndGrow");
}

double SatsOfPlayer() {
    return SatsOnServer();
}

void SettleSpin() {
    Seconds(12);
}

}  // namespace sw::test

#include "sandbox/sandbox.h"
#include "sandbox/wallet/wallet_stand_in.h"

namespace sw::Sandbox {

void Sandbox::InstallStandIns() {
    Install<WalletStandIn, Platform::WalletService>();
}

}  // namespace sw::Sandbox

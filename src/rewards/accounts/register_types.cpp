#include "rewards/accounts/register_types.h"

#include "base/type_registry.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/login/ui_universal_login.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_main_thread_dispatcher.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"

namespace sw::TindraWeb3SDK {

void RegisterAccountTypes(TypeRegistry& registry) {
    registry.Add<ZBD::ZBDController, ZBD::ZBDUtilities, ZBD::ZBDModalController, ZBD::ZBDMainThreadDispatcher,
                 ZBD::ZBDAnalyticsController>();
    registry.Add<CurrencyManager, UniversalLoginProvider, WalletClientManager, UIUniversalLogin>();
}

}  // namespace sw::TindraWeb3SDK

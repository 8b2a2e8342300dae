#include "rewards/accounts/register_types.h"

#include "base/type_registry.h"
#include "rewards/accounts/activity/activity_list.h"
#include "rewards/accounts/activity/activity_list_item.h"
#include "rewards/accounts/ad_revenue/level_play_advertisements_provider.h"
#include "rewards/accounts/balance/ui_currency_balance_display.h"
#include "rewards/accounts/balance/zero_balance_notice.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/login/ui_universal_login.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/payment/owed_notice.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_main_thread_dispatcher.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payout/ui_exchange_screen.h"
#include "rewards/accounts/payout/ui_payout_screen.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/accounts/profile/avatar_editor.h"
#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/accounts/profile/player_profile_window.h"
#include "rewards/accounts/profile/profile_display.h"
#include "rewards/accounts/web3_sdk_tests.h"

namespace sw::TindraWeb3SDK {

void RegisterAccountTypes(TypeRegistry& registry) {
    registry.Add<ZBD::ZBDController, ZBD::ZBDUtilities, ZBD::ZBDModalController, ZBD::ZBDMainThreadDispatcher,
                 ZBD::ZBDAnalyticsController, ZBD::OwedNotice>();
    registry.Add<CurrencyManager, UniversalLoginProvider, WalletClientManager, UIUniversalLogin>();
    registry.Add<LevelPlayAdvertisementsProvider, UICurrencyBalanceDisplay, ZeroBalanceNotice, Web3SDKTests>();
    registry.Add<UIZBD_Payout, UIPayoutScreen, UIExchangeScreen, ActiivityPage, ActivityList, ActivityListItem>();
    registry.Add<PlayerProfileManager, PlayerProfileWindow, PlayerProfileButton, ProfileDisplay, CurrencyParticles,
                 AvatarEditor, AvatarButton>();
}

}  // namespace sw::TindraWeb3SDK

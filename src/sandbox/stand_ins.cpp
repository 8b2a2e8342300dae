#include "sandbox/browser/browser.h"
#include "sandbox/cross_promo/web_view_stand_in.h"
#include "sandbox/mediation/mediation_stand_in.h"
#include "sandbox/payment/device_check_stand_in.h"
#include "sandbox/payment/payment_plugin_stand_in.h"
#include "sandbox/sandbox.h"
#include "sandbox/services/analytics_stand_in.h"
#include "sandbox/services/attribution_stand_in.h"
#include "sandbox/services/consent_stand_in.h"
#include "sandbox/services/facebook_stand_in.h"
#include "sandbox/services/phone_stand_in.h"
#include "sandbox/services/play_games_stand_in.h"
#include "sandbox/services/remote_config_stand_in.h"
#include "sandbox/wallet/wallet_stand_in.h"

namespace sw::Sandbox {

void Sandbox::InstallStandIns() {
    Install<PhoneStandIn>();
    Install<ConsentStandIn>();
    Install<AnalyticsStandIn>();
    Install<CrashReportingStandIn>();
    // Copies the "remote." settings while it is being constructed, so they must be loaded by now.
    Install<RemoteConfigStandIn>();
    Install<AttributionStandIn, Platform::AppsFlyerSdk>();
    Install<FacebookStandIn, Platform::FacebookSdk>();
    Install<PlayGamesStandIn, Platform::PlayGames>();
    Install<MediationStandIn, Platform::MediationSdk>();
    Install<WalletStandIn, Platform::WalletService>();
    // One object serves both interfaces, so the two share its state.
    Install<DeviceCheckStandIn, Platform::DeviceIdentification, Platform::KeyAttestation>();
    Install<PaymentPluginStandIn>();
    Install<Browser>();
    Install<WebViewStandIn>();
}

}  // namespace sw::Sandbox

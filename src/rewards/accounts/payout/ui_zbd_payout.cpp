#include "rewards/accounts/payout/ui_zbd_payout.h"

#include "base/crypto.h"
#include "base/date_time.h"
#include "engine/render/screen.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto walletProvider = "tw";
constexpr std::size_t deviceHashLength = 16;

}  // namespace

void UIZBD_PayoutData::Describe(TypeBuilder<UIZBD_PayoutData>& type) {
    type.Field("navBarItem", &UIZBD_PayoutData::navBarItem);
}

void UIZBD_Payout::Describe(TypeBuilder<UIZBD_Payout>& type) {
    type.Base<PayoutWindow<UIZBD_PayoutData>>();
    type.Field("downloadButton", &UIZBD_Payout::downloadButton);
}

void UIZBD_Payout::OnStarted() {
    PayoutWindow::OnStarted();
    downloadButton->onClick.Subscribe(this, &UIZBD_Payout::OnDownloadButtonClick);
    ZBD::ZBDController::OnWithdraw.Subscribe(this, &UIZBD_Payout::OnWithdrawnOnPaymentPage);
}

void UIZBD_Payout::Initialize() {
    UINavBar::Instance()->RegisterNavbarItem(data.navBarItem);
    SetIsInitialized(true);
}

void UIZBD_Payout::OnShown() {
    PayoutWindow::OnShown();
    UpdateDailyLimit();
}

Task<> UIZBD_Payout::Withdraw() {
    DebugLog("button clicked");
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(true);
    if (!user) {
        co_return Toast::MakeToast(RequestHandler::IsServerReached() ? "Error: Unknown error"
                                                                     : "Error: No connection to the server.");
    }
    if (!user->zbdRewardId.empty()) {
        // The page does not always say what it did: its withdraw's answer may be lost.
        const auto payments = ZBD::ZBDController::Instance();
        payments->ModalIsVisible.Unsubscribe(this, &UIZBD_Payout::OnPaymentPageShown);
        payments->ModalIsVisible.Subscribe(this, &UIZBD_Payout::OnPaymentPageShown);
        co_return ZBD::ZBDModalController::Instance()->ShowModal();
    }
    co_await WithdrawTo(walletProvider, GenerateDeviceFingerprint());
}

void UIZBD_Payout::OnWithdrawnOnPaymentPage() {
    CurrencyManager::Instance()->DoubtBalance(CurrencyId::SATS);
    UpdateDailyLimit();
}

void UIZBD_Payout::OnPaymentPageShown(bool visible) {
    if (visible) return;
    ZBD::ZBDController::Instance()->ModalIsVisible.Unsubscribe(this, &UIZBD_Payout::OnPaymentPageShown);
    CurrencyManager::Instance()->DoubtBalance(CurrencyId::SATS);
}

Task<> UIZBD_Payout::FetchDailyLimit() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) co_return;
    if (user->zbdRewardId.empty()) co_return co_await PayoutWindow::FetchDailyLimit();

    const ZBD::ZBDUserSummary summary = co_await ZBD::ZBDController::Instance()->GetUserSummary();
    if (!summary.success || !summary.data || !summary.data->limitedAchievement) co_return;
    const double limit = summary.data->limitedAchievement->withdrawalLimit / double{ZBD::millisatsPerSat};
    SetDailyLimit(limit, limit);
}

Task<> UIZBD_Payout::OnDownloadButtonClick() {
    downloadButton->interactable = false;
    const auto link = co_await CurrencyAPI::GetDownloadLink();
    downloadButton->interactable = true;
    if (link.success) AddressOpener::Open(link.data->downloadLink);
}

// Over the wallet, in its history, so that the jars' back button returns here rather than to the home.
void UIZBD_Payout::OnSaveAndGrowButtonClick() {
    WindowManager::Instance()->ShowWindow(FindJarsWindow(), true);
}

std::string UIZBD_Payout::GenerateDeviceFingerprint() {
    const DeviceFacts& device = Device::Facts();
    std::string text;
    const auto add = [&](std::string_view name, const auto& value) { text += Format("{0}:{1};", name, value); };

    add("screen", Format("{0}x{1}", Screen::Width(), Screen::Height()));
    add("dpi", Screen::Dpi());
    add("orientation", Device::Orientation());
    add("device", device.model);
    add("os", device.operatingSystem);
    add("processor", device.processor);
    add("memory", device.memoryMegabytes);
    add("graphics", device.graphicsName);
    add("graphics_memory", device.graphicsMemoryMegabytes);
    add("network", device.reachability);
    add("app_version", AppInfo::Version());
    add("engine_version", AppInfo::engineVersion);
    add("platform", AppInfo::platformName);
    add("timezone", device.timeZone);
    add("language", device.locale.LanguageName());
    if (device.batteryStatus != BatteryStatus::Unknown) {
        add("battery", device.batteryLevel);
        add("battery_status", device.batteryStatus);
    }
    if (const std::string deviceId = Device::UniqueId(); !deviceId.empty()) {
        add("device_hash", ToBase64(Sha256(deviceId)).substr(0, deviceHashLength));
    }
    add("app_signature", Settings::Get("rewards.app_signature"));
    add("timestamp", DateTime::UtcNow().ToUnixSeconds());
    return text;
}

}  // namespace sw::TindraWeb3SDK

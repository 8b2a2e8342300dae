#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/timing/invoker.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/encryptor.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/overview/overview_window.h"
#include "rewards/home/overview/overview_window_parts.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr float rvRecheckSeconds = 3;
constexpr int rvSats = 2;

}  // namespace

using namespace OverviewParts;

void OverviewWindow::UpdateRVButton() {
    const Ref<Button> button = data.rvButton;
    if (!button) return;
    button->onClick.Clear();
    const bool ready = TindraWeb3Settings::AdTracker().IsRewardedVideoAvailable();
    button->interactable = ready;
    if (ready) {
        button->onClick.Subscribe(this, [this] { OnRVButtonClick(); });
        return;
    }
    // One chain of re-checks, however often the window is shown.
    if (rvRecheckPending) return;
    rvRecheckPending = true;
    KVT::CInvoker::InvokeDelayed(WhileAlive(this,
                                            [this] {
                                                rvRecheckPending = false;
                                                UpdateRVButton();
                                            }),
                                 rvRecheckSeconds);
}

Task<> OverviewWindow::OnRVButtonClick() {
    const Ref<Button> button = data.rvButton;
    // A click while a video or its credit is under way would replace that video's result.
    if (!button || !button->interactable || rvInFlight) co_return;
    rvInFlight = true;
    struct Landing {
        bool& flag;
        ~Landing() { flag = false; }
    } const landing{rvInFlight};

    // Asked before the video, so that the credit that it earns is stored the moment it is earned.
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) co_return;
    if (!co_await TindraWeb3Settings::AdTracker().ShowRewardedVideo("rv_placement")) co_return;
    using ZBD::OwedRewards;
    OwedRewards::Payment credit = OwedRewards::Payment::Owed;
    if (!user->zbdRewardId.empty()) {
        credit = co_await OwedRewards::PayThroughService(rvSats, "video");
    } else {
        const Json proof{{"timestamp", DateTime::UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss'Z'")},
                         {"adType", "rv"},
                         {"gameId", AppInfo::PackageId()}};
        const Json body{{"payload", Encryptor::Encrypt_2(proof.dump())}};
        // The platform takes a proof once, so a lost answer is asked again with the same one.
        credit = co_await OwedRewards::PayThroughPlatform("api/web3/currency/rv", body.dump(), rvSats, "video");
    }
    // A credit that is still owed is paid later, at the latest at the next start: no failure to tell.
    if (credit == OwedRewards::Payment::Paid) OnRVCredited();
    if (credit == OwedRewards::Payment::Refused) ShowRVFailure();
}

void OverviewWindow::OnRVCredited() {
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
    GlobalData::OnUserBalanceChanged.Raise();
}

void OverviewWindow::ShowRVFailure() {
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    if (!dialog) return;
    dialog->Show("Error", "Failed to add sats from watching ad, try again later", {"OK"}, {dialog->HideAction()});
}

}  // namespace sw::TindraWeb3SDK

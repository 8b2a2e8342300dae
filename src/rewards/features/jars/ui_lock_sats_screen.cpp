/*
 * Runs the page where the player picks a lock time and an amount, sends the lock and sees how it
 * ended. Typing, choosing an option and the percent buttons all lead to `RefreshEstimatedReward`,
 * which first corrects the amount and then writes the estimate. A lock goes through
 * `JarsManager::StakeAsync`, with the waiting panel shown before it and the outcome after it. That
 * panel is steered by `allowWaitingQuickClose`, which is true only while an outcome may be closed
 * by a tap or by the timer.
 */
#include "rewards/features/jars/ui_lock_sats_screen.h"

#include <cmath>

#include "base/format.h"
#include "base/parse.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/debug_log.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/jars/ui_toggle_area.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

constexpr double secondsOfOutcome = 3;

// Drops the fraction, so 12.9 gives "12". The amount field must hold a whole number, as
// `CurrentAmountToConvert` reads any other text as 0.
std::string WholePart(double amount) {
    return Format("{0}", static_cast<std::int64_t>(std::trunc(amount)));
}

}  // namespace

void UILockSatsScreen::Describe(TypeBuilder<UILockSatsScreen>& type) {
    type.Base<BaseWindow<LockSatsScreenData>>();
    type.Field("onClaimedParticles", &UILockSatsScreen::onClaimedParticles);
    type.Field("daysToLock", &UILockSatsScreen::daysToLock);
    type.Field("navBarItem", &UILockSatsScreen::navBarItem);
    type.Field("tabLock", &UILockSatsScreen::tabLock);
    type.Field("tabMySats", &UILockSatsScreen::tabMySats);
    type.Field("tabLockImage", &UILockSatsScreen::tabLockImage);
    type.Field("tabMySatsImage", &UILockSatsScreen::tabMySatsImage);
    type.Field("spriteTabLockActive", &UILockSatsScreen::spriteTabLockActive);
    type.Field("spriteTabLockInactive", &UILockSatsScreen::spriteTabLockInactive);
    type.Field("spriteTabMySatsActive", &UILockSatsScreen::spriteTabMySatsActive);
    type.Field("spriteTabMySatsInactive", &UILockSatsScreen::spriteTabMySatsInactive);
    type.Field("amountToLock", &UILockSatsScreen::amountToLock);
    type.Field("lockButton", &UILockSatsScreen::lockButton);
    type.Field("estimatedReward", &UILockSatsScreen::estimatedReward);
    type.Field("waitingPanel", &UILockSatsScreen::waitingPanel);
    type.Field("waitingTitle", &UILockSatsScreen::waitingTitle);
    type.Field("waitingMessage", &UILockSatsScreen::waitingMessage);
    type.Field("waitingSuccessPanel", &UILockSatsScreen::waitingSuccessPanel);
    type.Field("waitingSuccessMessage", &UILockSatsScreen::waitingSuccessMessage);
    type.Field("waitingFailurePanel", &UILockSatsScreen::waitingFailurePanel);
    type.Field("waitingFailureMessage", &UILockSatsScreen::waitingFailureMessage);
    type.Field("waitingAnimationPanel", &UILockSatsScreen::waitingAnimationPanel);
    type.Field("loadingWaitPanel", &UILockSatsScreen::loadingWaitPanel);
    type.Field("inviteButton", &UILockSatsScreen::inviteButton);
    type.Action("OnClickLockSatsTab", &UILockSatsScreen::OnClickLockSatsTab);
    type.Action("OnClickMySatsTab", &UILockSatsScreen::OnClickMySatsTab);
    type.Action("OnClickPercentButton", &UILockSatsScreen::OnClickPercentButton);
    type.Action("OnClickSkipWait", &UILockSatsScreen::OnClickSkipWait);
}

void UILockSatsScreen::OnCreated() {
    instance = this;
}

void UILockSatsScreen::OnDestroyed() {
    // An older screen destroyed after a newer one was created must not clear the newer one's
    // reference.
    if (instance == this) instance = nullptr;
}

void UILockSatsScreen::OnStarted() {
    amountToLock->onEndEdit.Subscribe(this, [this](const std::string&) { RefreshEstimatedReward(); });
    daysToLock->onItemSelected.Subscribe(this, [this](int) { RefreshEstimatedReward(); });
    // Handlers bound earlier are dropped, so that one click starts one lock.
    lockButton->onClick.Clear();
    lockButton->onClick.Subscribe(this, &UILockSatsScreen::OnClickLockSats);
    if (inviteButton) {
        inviteButton->onClick.Clear();
        inviteButton->onClick.Subscribe(this, &UILockSatsScreen::OnClickInviteButton);
    }
}

void UILockSatsScreen::Initialize() {
    // An empty id keeps the page out of the navigation bar.
    if (UINavBar::Instance() && !navBarItem.id.empty()) UINavBar::Instance()->RegisterNavbarItem(navBarItem);
    SetIsInitialized(true);
}

// Each showing starts over: no old outcome, the "My Sats" tab in front and the first option
// selected. The selection comes before the refresh, which reads it.
void UILockSatsScreen::OnShown() {
    HideWaitingPanel();
    OnClickMySatsTab();
    // The invite leads to a window that this build may not have.
    if (inviteButton) inviteButton->Object().SetActive(ReferralWindow() != nullptr);
    daysToLock->SetSelectedItem(0);
    RefreshEstimatedReward();
    BaseWindow::OnShown();
}

void UILockSatsScreen::OnHidden() {
    BaseWindow::OnHidden();
}

int UILockSatsScreen::CurrentAmountToConvert() const {
    return TryParseInt(amountToLock->GetText()).value_or(0);
}

double UILockSatsScreen::GetBalance() const {
    const auto currencies = CurrencyManager::Instance();
    return currencies ? currencies->GetBalanceForCurrency(CurrencyId::SATS) : 0;
}

std::optional<StakingOption> UILockSatsScreen::GetSelectedReward() const {
    const auto manager = JarsManager::Instance();
    if (!manager || !daysToLock) return std::nullopt;
    // The toggles count from 0 and the option ids from "1", so index 2 asks for "3"; an index
    // without a matching option gives null.
    return manager->GetStakingOptionById(Format("{0}", daysToLock->GetSelectedIndex() + 1));
}

// Holds the typed amount to the balance first and to the option's largest stake second, reading
// the field anew each time: with a balance of 800 and a `maxStake` of 500, 1000 becomes 800 and
// then 500. Without an option the text is left alone.
void UILockSatsScreen::CheckAmountToConvert() {
    const std::optional<StakingOption> option = GetSelectedReward();
    if (!option) return;
    if (GetBalance() < CurrentAmountToConvert()) amountToLock->SetTextWithoutNotify(WholePart(GetBalance()));
    if (option->maxStake < static_cast<float>(CurrentAmountToConvert())) {
        amountToLock->SetTextWithoutNotify(WholePart(option->maxStake));
    }
    // Negative input, and text that is no whole number, ends as "0".
    if (CurrentAmountToConvert() <= 0) amountToLock->SetTextWithoutNotify("0");
}

void UILockSatsScreen::RefreshEstimatedReward() {
    CheckAmountToConvert();
    const std::optional<StakingOption> option = GetSelectedReward();
    if (!option) return;
    // The whole sum paid back, not just the gain: 500 at a multiplier of 1.5 shows 750.
    const double estimate = static_cast<double>(CurrentAmountToConvert()) * static_cast<double>(option->multiplier);
    estimatedReward->SetText(Format("Estimated Reward: {0:F0} Sats", estimate));
}

void UILockSatsScreen::OnClickPercentButton(int percent) {
    // A balance of 1001 at 50 percent is 500.5 and is written as 500; the refresh may then lower
    // it to the option's `maxStake`.
    amountToLock->SetTextWithoutNotify(WholePart(GetBalance() * percent / 100));
    RefreshEstimatedReward();
}

Task<> UILockSatsScreen::OnClickLockSats() {
    // A copy of the option, so a cache refreshed during the wait cannot change or remove it.
    const std::optional<StakingOption> option = GetSelectedReward();
    // The flag is set before the wait and turns away a second click while a lock is under way,
    // which would otherwise lock twice.
    if (!option || isLocking) co_return;
    isLocking = true;
    lockButton->interactable = false;
    ShowWaitingPanel("Locking Sats...", "Please wait a moment...");
    const auto amount = static_cast<float>(CurrentAmountToConvert());
    // The manager is there, since the option was just read from it.
    const std::optional<StakeResponse> response = co_await JarsManager::Instance()->StakeAsync(amount, option->id);
    isLocking = false;
    lockButton->interactable = true;
    // An answer with 0 or less is no lock and is shown as a failure, like null.
    if (response && response->amount > 0) {
        ShowWaitingResult(true, "Locked " + ToText(response->amount) + " Sats", "Lock");
        OnClickMySatsTab();
        co_return;
    }
    ShowWaitingResult(false, "Staking Failed", "");
}

void UILockSatsScreen::ShowWaitingPanel(std::string_view title, std::string_view message) {
    if (loadingWaitPanel) loadingWaitPanel->SetActive(true);
    waitingPanel->SetActive(true);
    if (waitingSuccessPanel) waitingSuccessPanel->SetActive(false);
    if (waitingFailurePanel) waitingFailurePanel->SetActive(false);
    if (waitingTitle) waitingTitle->SetText(title);
    if (waitingMessage) waitingMessage->SetText(message);
    if (waitingAnimationPanel) waitingAnimationPanel->Object().SetActive(false);
    // While waiting, neither a tap nor the timer of an earlier outcome can close the panel.
    allowWaitingQuickClose = false;
}

void UILockSatsScreen::ShowWaitingResult(bool success, std::string_view message, std::string_view animation) {
    waitingPanel->SetActive(true);
    if (loadingWaitPanel) loadingWaitPanel->SetActive(false);
    if (waitingSuccessPanel) waitingSuccessPanel->SetActive(success);
    if (waitingFailurePanel) waitingFailurePanel->SetActive(!success);
    if (success) {
        if (waitingSuccessMessage) waitingSuccessMessage->SetText(message);
        if (waitingAnimationPanel) {
            // An empty name switches the animation's object off instead, so none is left over from
            // before.
            waitingAnimationPanel->Object().SetActive(!animation.empty());
            if (!animation.empty()) waitingAnimationPanel->Play(animation);
        }
    } else {
        if (waitingFailureMessage) waitingFailureMessage->SetText(message);
        if (waitingAnimationPanel) waitingAnimationPanel->Object().SetActive(false);
    }
    allowWaitingQuickClose = true;
    CloseOutcomeLater();
}

Task<> UILockSatsScreen::CloseOutcomeLater() {
    co_await GameDelay(secondsOfOutcome);
    // The flag is false when the player skipped the outcome or a new wait began, and then nothing
    // is closed.
    if (std::exchange(allowWaitingQuickClose, false)) HideWaitingPanel();
}

void UILockSatsScreen::OnClickSkipWait() {
    if (allowWaitingQuickClose) HideWaitingPanel();
}

void UILockSatsScreen::HideWaitingPanel() {
    // Clearing the flag also disarms a timer still pending.
    allowWaitingQuickClose = false;
    waitingPanel->SetActive(false);
    if (waitingSuccessPanel) waitingSuccessPanel->SetActive(false);
    if (waitingFailurePanel) waitingFailurePanel->SetActive(false);
}

void UILockSatsScreen::PlayClaimedParticles() const {
    if (onClaimedParticles) onClaimedParticles->Play();
}

void UILockSatsScreen::OnClickLockSatsTab() {
    tabLock->SetActive(true);
    tabMySats->SetActive(false);
    if (tabLockImage && spriteTabLockActive) tabLockImage->SetSprite(spriteTabLockActive);
    if (tabMySatsImage && spriteTabMySatsInactive) tabMySatsImage->SetSprite(spriteTabMySatsInactive);
    // Balance and options may have changed while the tab was hidden, so the amount and the
    // estimate are worked out again.
    RefreshEstimatedReward();
}

void UILockSatsScreen::OnClickMySatsTab() {
    tabLock->SetActive(false);
    tabMySats->SetActive(true);
    if (tabLockImage && spriteTabLockInactive) tabLockImage->SetSprite(spriteTabLockInactive);
    if (tabMySatsImage && spriteTabMySatsActive) tabMySatsImage->SetSprite(spriteTabMySatsActive);
}

Ref<IWindow> UILockSatsScreen::ReferralWindow() {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow(referralWindowId) : nullptr;
}

// Over this page, in its history, so that the invite page's back button returns here rather than to the home.
void UILockSatsScreen::OnClickInviteButton() {
    const Ref<IWindow> referral = ReferralWindow();
    // A window found means there is a window manager, so the call below needs no check of its own.
    if (!referral) return DebugError("Referral window not found");
    // A standard exception from opening the page is logged here, so it does not leave the click
    // handler.
    try {
        WindowManager::Instance()->ShowWindow(referral, true);
    } catch (const std::exception& error) {
        DebugError("Error showing referral window: {0}", error);
    }
}

}  // namespace sw::TindraWeb3SDK::LockSats

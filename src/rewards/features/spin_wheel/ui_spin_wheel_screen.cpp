/*
 * Drives the wheel window from the cached prizes to the paid win. The manager's cache events fill
 * the sectors and set the spin button, which offers a free spin, a paid one or none. A tap runs
 * Spin, which gets the server's answer, starts the payout and hands the wheel a target sector; the
 * wheel's callback then runs OnSpinComplete, which shows the win and refreshes the caches. Two
 * flags cover that path in turn, isRequesting up to the start of the turn and isSpinning until the
 * win is shown, and much of the code asks IsBusy before it touches the reel or the button.
 */
#include "rewards/features/spin_wheel/ui_spin_wheel_screen.h"

#include <algorithm>
#include <set>

#include "base/format.h"
#include "base/random.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/features/spin_wheel/spin_wheel_manager.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using Managers::SpinWheelManager;

// Pause between the wheel's completion callback and the reward panel. isSpinning is still set
// during it, so the button stays disabled.
constexpr double secondsBeforeWin = 1.2;
constexpr double secondsOfResult = 3;
constexpr Color greyIcon{0.5f, 0.5f, 0.5f, 1};
// Names to GetBalance the balance that the price of a paid spin is compared with.
constexpr auto orvCurrency = "2";

Ref<SpinWheelManager> Manager() {
    return SpinWheelManager::Instance();
}

}  // namespace

void WheelSkin::Describe(TypeBuilder<WheelSkin>& type) {
    type.Field("id", &WheelSkin::id);
    type.Field("background", &WheelSkin::background);
    type.Field("outer", &WheelSkin::outer);
    type.Field("centerPin", &WheelSkin::centerPin);
    type.Field("shadow", &WheelSkin::shadow);
    type.Field("spinButtonNormal", &WheelSkin::spinButtonNormal);
    type.Field("spinButtonHover", &WheelSkin::spinButtonHover);
    type.Field("lampOff", &WheelSkin::lampOff);
    type.Field("lampOn", &WheelSkin::lampOn);
    type.Field("reel6Segments", &WheelSkin::reel6Segments);
    type.Field("reel7Segments", &WheelSkin::reel7Segments);
    type.Field("reel8Segments", &WheelSkin::reel8Segments);
    type.Field("reel9Segments", &WheelSkin::reel9Segments);
    type.Field("reel10Segments", &WheelSkin::reel10Segments);
    type.Field("reel11Segments", &WheelSkin::reel11Segments);
    type.Field("reel12Segments", &WheelSkin::reel12Segments);
    type.Field("reel13Segments", &WheelSkin::reel13Segments);
    type.Field("reel14Segments", &WheelSkin::reel14Segments);
    type.Field("reel15Segments", &WheelSkin::reel15Segments);
    type.Field("reel16Segments", &WheelSkin::reel16Segments);
}

std::shared_ptr<Sprite> WheelSkin::GetReelSprite(int segmentCount) const {
    switch (segmentCount) {
        case 6: return reel6Segments;
        case 7: return reel7Segments;
        case 8: return reel8Segments;
        case 9: return reel9Segments;
        case 10: return reel10Segments;
        case 11: return reel11Segments;
        case 12: return reel12Segments;
        case 13: return reel13Segments;
        case 14: return reel14Segments;
        case 15: return reel15Segments;
        case 16: return reel16Segments;
        default:
            // LoadSkin asks with a count of 0 while no prizes are cached, so this line can also
            // appear before the first prizes arrive; UpdateWheelSegments sets the fitting picture
            // later.
            EngineLog::Warning(Format("No reel sprite for {0} segments. Using 12-segment default.", segmentCount));
            return reel12Segments;
    }
}

void UISpinWheelScreen::Describe(TypeBuilder<UISpinWheelScreen>& type) {
    type.Base<BaseWindow<WheelScreenData>>();
    type.Field("navBarItem", &UISpinWheelScreen::navBarItem);
    type.Field("wheelController", &UISpinWheelScreen::wheelController);
    type.Field("backgroundImage", &UISpinWheelScreen::backgroundImage);
    type.Field("outerImage", &UISpinWheelScreen::outerImage);
    type.Field("centerPinImage", &UISpinWheelScreen::centerPinImage);
    type.Field("shadowImage", &UISpinWheelScreen::shadowImage);
    type.Field("reelImage", &UISpinWheelScreen::reelImage);
    type.Field("spinButton", &UISpinWheelScreen::spinButton);
    type.Field("spinsRemainingText", &UISpinWheelScreen::spinsRemainingText);
    type.Field("rewardText", &UISpinWheelScreen::rewardText);
    type.Field("spinGlint", &UISpinWheelScreen::spinGlint);
    type.Field("spinButtonText", &UISpinWheelScreen::spinButtonText);
    type.Field("waitingPanel", &UISpinWheelScreen::waitingPanel);
    type.Field("waitingTitle", &UISpinWheelScreen::waitingTitle);
    type.Field("waitingMessage", &UISpinWheelScreen::waitingMessage);
    type.Field("waitingBusyIcon", &UISpinWheelScreen::waitingBusyIcon);
    type.Field("waitingFailureIcon", &UISpinWheelScreen::waitingFailureIcon);
    type.Field("noServerDataWindow", &UISpinWheelScreen::noServerDataWindow);
    type.Field("skins", &UISpinWheelScreen::skins);
    type.Field("currentSkinId", &UISpinWheelScreen::currentSkinId);
    type.Field("rewardPanel", &UISpinWheelScreen::rewardPanel);
    type.Field("rewardTitle", &UISpinWheelScreen::rewardTitle);
    type.Field("buttonIcon", &UISpinWheelScreen::buttonIcon);
    type.Field("onSpunParticles", &UISpinWheelScreen::onSpunParticles);
    type.Action("OnClickHideReward", &UISpinWheelScreen::OnClickHideReward);
    type.Action("ChangeSkin", &UISpinWheelScreen::ChangeSkin);
}

void UISpinWheelScreen::OnCreated() {
    // The first instance stays. A later one destroys itself and returns before it can take over
    // `instance`.
    if (instance) {
        EngineLog::Warning("Multiple instances of UISpinWheelScreen detected! Destroying duplicate.");
        return Object().Destroy();
    }
    instance = this;
}

void UISpinWheelScreen::OnDestroyed() {
    // A duplicate is destroyed too, and without this test its end would clear the pointer to the
    // instance that stays.
    if (instance == this) instance = nullptr;
}

void UISpinWheelScreen::OnStarted() {
    if (buttonIcon) buttonIcon->Object().SetActive(false);
    spinButton->onClick.Subscribe(this, &UISpinWheelScreen::OnClickSpin);
    // Spin clears isRequesting as soon as StartSpin returns, so this event has to come before that
    // for IsBusy to stay true without a gap.
    wheelController->SpinEvent.Subscribe(this, [this] { isSpinning = true; });
    wheelController->SpinResultEvent.Subscribe(this, &UISpinWheelScreen::OnSpinResult);
    wheelController->CloseButtonClickEvent.Subscribe(this, &UISpinWheelScreen::Hide);
    SpinWheelManager::OnRemainingSpinsCacheUpdated.Subscribe(this, [this](int spins) { UpdateSpinsRemaining(spins); });
    SpinWheelManager::OnRewardsCacheUpdated.Subscribe(this, &UISpinWheelScreen::UpdateWheelSegments);
    // The no-data look starts hidden in the scene: the first show, which precedes this, may have shown it.
    LoadSkin(currentSkinId);
    UpdateSpinsRemaining(CachedSpins());
}

// A missing panel or controller returns before the window is marked as initialized, so a later
// call tries again. Once marked, the first line keeps the navigation bar item from being
// registered twice.
void UISpinWheelScreen::Initialize() {
    if (IsInitialized()) return;
    if (!panel) return EngineLog::Error("Panel is not assigned in UISpinWheelScreen!");
    if (!wheelController) return EngineLog::Error("WheelController is not assigned in UISpinWheelScreen!");
    if (!navBarItem.id.empty() && UINavBar::Instance()) UINavBar::Instance()->RegisterNavbarItem(navBarItem);
    SetIsInitialized(true);
}

void UISpinWheelScreen::OnShown() {
    const auto manager = Manager();
    if (!manager || manager->AvailableRewards().empty()) {
        EngineLog::Warning("No server prize data available!");
        if (noServerDataWindow) noServerDataWindow->SetActive(true);
        // The no-data look lies inside the panel, with its close button.
        if (manager) manager->RefreshRewardsCacheAsync();
        return;
    }
    BaseWindow::OnShown();
    HideWaitingPanel();
    if (noServerDataWindow) noServerDataWindow->SetActive(false);
    // The prizes may have come before the window was first shown, when nothing listened.
    if (!IsBusy()) UpdateWheelSegments(manager->AvailableRewards());
    UpdateSpinsRemaining(CachedSpins());
    // Not awaited: the window opens with the price known so far, and FetchPrice updates the button
    // when the answer comes.
    FetchPrice();
}

Task<> UISpinWheelScreen::FetchPrice() {
    spinWheelCost = co_await API::SpinWheelAPI::GetSpinWheelCostAsync();
    // Label and button depend on the price, so they are worked out again. The spin count is read
    // after the wait, since it may have changed during the request.
    co_await UpdateSpinsRemaining(CachedSpins());
}

void UISpinWheelScreen::OnHidden() {
    if (noServerDataWindow) noServerDataWindow->SetActive(false);
    BaseWindow::OnHidden();
}

// Gives -1 without a manager. Callers test for more than 0, so this counts as having no free spin.
int UISpinWheelScreen::CachedSpins() const {
    const auto manager = Manager();
    return manager ? manager->RemainingSpins() : -1;
}

void UISpinWheelScreen::ChangeSkin(std::string skinId) {
    // Stored before loading, because LoadSkin puts the first skin's id here when the wanted one is
    // not found.
    currentSkinId = std::move(skinId);
    LoadSkin(currentSkinId);
}

void UISpinWheelScreen::LoadSkin(const std::string& skinId) {
    if (skins.empty()) return;
    // Points into `skins`, so that vector must not grow, shrink or be replaced while the pointer
    // is in use. Clearing it first lets the test after the loop tell a miss from the skin chosen
    // earlier.
    currentSkin = nullptr;
    for (const WheelSkin& skin : skins) {
        if (skin.id == skinId) {
            currentSkin = &skin;
            break;
        }
    }
    if (!currentSkin) {
        // The message has to be built before currentSkinId changes: the callers pass currentSkinId
        // itself, so `skinId` refers to the same string and would then read as the replacement's
        // id.
        EngineLog::Error("Skin with ID '" + skinId + "' not found! Using first available skin.");
        currentSkin = &skins.front();
        currentSkinId = currentSkin->id;
    }
    if (backgroundImage) backgroundImage->SetSprite(currentSkin->background);
    if (outerImage) outerImage->SetSprite(currentSkin->outer);
    if (centerPinImage) centerPinImage->SetSprite(currentSkin->centerPin);
    if (shadowImage) shadowImage->SetSprite(currentSkin->shadow);
    const auto manager = Manager();
    const auto count = manager ? static_cast<int>(manager->AvailableRewards().size()) : 0;
    if (reelImage) reelImage->SetSprite(currentSkin->GetReelSprite(count));
}

// Puts reward i on sector i of the reel that fits the count. The order matters: the reel is chosen
// first, since that decides which sectors are filled, and the big-win exchange comes last, since
// it compares the amounts just written.
void UISpinWheelScreen::UpdateWheelSegments(const std::vector<API::Reward>& rewards) {
    // The sectors of a turning reel are not changed under it.
    if (IsBusy()) return;
    const int count = static_cast<int>(rewards.size());
    wheelController->SetActiveReel(count);
    const auto& sectors = wheelController->GetSectors();
    // Catches counts that have no reel of their own. With 5 rewards the wheel falls back to its
    // 12-sector reel, and 12 against 5 ends the update before any amount is written.
    if (wheelController->SectorsCount() != count) {
        EngineLog::Error(
            Format("Sector count ({0}) doesn't match rewards count ({1})!", wheelController->SectorsCount(), count));
        if (noServerDataWindow) noServerDataWindow->SetActive(true);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (sectors[i]) sectors[i]->SetCoins(rewards[i].amount);
    }
    if (reelImage) {
        // The first show comes before the skin is loaded, which then gives the picture.
        if (currentSkin) reelImage->SetSprite(currentSkin->GetReelSprite(count));
        // The picture turns with the reel on show, under its prizes.
        reelImage->Object().SetParent(wheelController->ActiveReel(), Keep::Local);
        reelImage->Object().SetSiblingIndex(0);
    }
    // After this exchange sector i need not hold reward i any more, which is why a win is looked
    // up by its amount in FindSectorIndexForReward and not by its place in the rewards.
    wheelController->SwapBigWinWithMax();
    if (noServerDataWindow && IsShown()) noServerDataWindow->SetActive(false);
}

void UISpinWheelScreen::SetSpinButton(bool interactable) {
    spinButton->interactable = interactable;
    if (spinGlint) spinGlint->SetActive(interactable);
}

// Works out what the button offers. With free spins it finishes without waiting; otherwise it asks
// for the balance first, so the paid offer appears a little later. Many callers do not await it,
// so two runs can overlap, and for that reason the count and IsBusy are read again after the wait.
Task<> UISpinWheelScreen::UpdateSpinsRemaining(int spins) {
    if (buttonIcon) buttonIcon->Object().SetActive(false);
    if (spinsRemainingText) spinsRemainingText->SetText(Format("{0}", spins));
    // Without free spins the button is disabled here and stays so until the balance is known.
    spinButton->interactable = spins > 0 && !IsBusy();
    if (spins > 0) {
        if (spinGlint) spinGlint->SetActive(!IsBusy());
        spinButtonText->SetText("FREE");
        isPaidSpin = false;
        co_return;
    }
    const CurrencyAPI::Balance balance = co_await CurrencyAPI::GetBalance(orvCurrency, "");
    // With no balance to compare, the button stays disabled and keeps its earlier label.
    if (!balance.data) co_return;
    // A count that came meanwhile decides.
    if (CachedSpins() > 0) co_return;
    isPaidSpin = true;
    const bool hasPrice = spinWheelCost > 0;
    // At a price of 50 a balance of 50 is enough and one of 49 is not. A price of 0 means that
    // none is known yet, which disables the button and shows "-- ORV".
    const bool canPay = hasPrice && balance.data->balance >= spinWheelCost && !IsBusy();
    SetSpinButton(canPay);
    spinButtonText->SetText(hasPrice ? Format("{0} ORV", spinWheelCost) : "-- ORV");
    if (buttonIcon) {
        buttonIcon->Object().SetActive(true);
        buttonIcon->color = canPay ? Colors::white : greyIcon;
    }
}

// Checks again what the button's state already says. The tests drop, in order, a tap during a
// spin, a tap with neither a free spin nor a paid offer, and a paid tap before the price is known.
void UISpinWheelScreen::OnClickSpin() {
    if (IsBusy()) return;
    if (CachedSpins() <= 0 && !isPaidSpin) return;
    if (isPaidSpin && spinWheelCost <= 0) return;
    Spin();
}

// Runs one spin from the tap to the start of the turn. isRequesting is set before the first wait,
// so a second tap during any of the waits is dropped by OnClickSpin.
Task<> UISpinWheelScreen::Spin() {
    isRequesting = true;
    SetSpinButton(false);
    ShowWaitingPanel("Preparing to Spin...", "Please wait a moment...");
    const auto manager = Manager();
    // Asked before the spin, so that nothing has to be awaited between the server's answer and the
    // payout.
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    // The platform credits a player who is not linked when it reports the spin.
    const bool isPaidHere = user && !user->zbdRewardId.empty();
    // A spin still noted as under way is settled first: the next note would hide it.
    co_await manager->PayLostSpin();
    // What the server held before, so that a spin whose answer is lost can still be found, turned and paid.
    const std::optional<std::set<std::string>> knownSpins = co_await manager->SpinIdsOnServer();
    // Without the list of earlier spins a new one could not be told from an old one, so then no
    // note is made and a lost answer is not searched for.
    if (knownSpins) SpinWheelManager::NoteSpinUnderWay(*knownSpins);
    std::optional<API::SpinResult> result = co_await manager->SpinAsync(isPaidSpin);
    // Only a missing answer is searched for. A result that carries an error is an answer, and goes
    // to the refusal below.
    if (!result && knownSpins) result = co_await manager->FindLostSpin();
    if (result && result->error.empty()) {
        // Owed from here on, and stored in the same frame as the note is forgotten.
        const int sats = SpinWheelManager::PayableSats(result->amount, manager->AvailableRewards());
        // Started but not awaited, so a slow payment does not hold up the wheel. For a player who
        // is not paid here the finished task stands in, and OnSpinComplete can wait on either
        // alike.
        const Task<bool> payout = isPaidHere ? GiveWinning(sats) : CompletedTask(true);
        // Must follow the payout call. In the other order, a stop between the two would leave a
        // linked player's win neither noted nor owed.
        SpinWheelManager::ForgetSpinUnderWay();
        SetSpinButton(false);
        // Switched off directly, since HideWaitingPanel would also work out the button anew.
        if (waitingPanel) waitingPanel->SetActive(false);
        const bool isPrize = std::ranges::any_of(manager->AvailableRewards(), [&](const API::Reward& prize) {
            return SpinWheelManager::IsAmountOf(result->amount, prize.amount);
        });
        // An answer that is no prize shows what it pays, on the wheel as in the title.
        const double shown = isPrize ? result->amount : sats;
        const int target = FindSectorIndexForReward(static_cast<float>(shown), result->isJackpot);
        // The wheel's start event takes over from here.
        wheelController->StartSpin(target, [this, shown, payout] { OnSpinComplete(shown, payout); });
        isRequesting = false;
        co_return;
    }
    // A spin that the server refused, or none found after a lost answer, is not waited for.
    if (result) SpinWheelManager::ForgetSpinUnderWay();
    // Cleared before the button is updated below, where IsBusy would otherwise keep it disabled.
    isRequesting = false;
    ShowWaitingResult(false, result && !result->error.empty() ? result->error : "Spin Failed");
    UpdateSpinsRemaining(CachedSpins());
}

// Returns the first match among the sectors on show, as an index into those alone. With prizes 10,
// 50 and a big-win 50, a jackpot of 50 gives 2 and a plain win of 50 gives 1. The big-win flag is
// tested for a jackpot only, so a plain win may also stop on the big-win sector.
int UISpinWheelScreen::FindSectorIndexForReward(float amount, bool isJackpot) const {
    std::vector<Ref<Sector>> active;
    for (const Ref<Sector>& sector : wheelController->GetSectors()) {
        if (sector && sector->Object().IsActiveInHierarchy()) active.push_back(sector);
    }
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Narrowed to float as the caller narrows the win, so both sides have lost the same
        // precision when they are compared.
        const auto prize = static_cast<float>(active[i]->Coins());
        if (SpinWheelManager::IsAmountOf(amount, prize) && (!isJackpot || active[i]->BigWin())) {
            return static_cast<int>(i);
        }
    }
    EngineLog::Warning(
        Format("No sector found for amount {0} (Jackpot: {1}). Using random sector.", amount, isJackpot));
    return active.empty() ? 0 : Random::Range(0, static_cast<int>(active.size()));
}

Task<> UISpinWheelScreen::OnSpinComplete(double winnings, Task<bool> payout) {
    co_await GameDelay(secondsBeforeWin);
    ShowRewardPanel(winnings);
    // Cleared before the two kinds of refresh below: UpdateSpinsRemaining would keep the button
    // disabled, and UpdateWheelSegments would drop the new prizes, while the wheel counts as busy.
    isSpinning = false;
    UpdateSpinsRemaining(CachedSpins());
    if (onSpunParticles) onSpunParticles->Play();
    const auto manager = Manager();
    co_await manager->RefreshRewardsCacheAsync();
    co_await manager->RefreshUserHistoryCacheAsync();
    // The balance shows the win once it has landed.
    co_await WhenAny({payout});
    if (const auto currencies = CurrencyManager::Instance()) co_await currencies->RefreshBalanceCacheAsync(false);
}

void UISpinWheelScreen::ShowRewardPanel(double winnings) {
    if (rewardPanel) rewardPanel->SetActive(true);
    if (rewardTitle) rewardTitle->SetText(Format("You won {0:N0} Sats", winnings));
}

void UISpinWheelScreen::OnClickHideReward() {
    if (rewardPanel) rewardPanel->SetActive(false);
}

Task<bool> UISpinWheelScreen::GiveWinning(int sats) {
    // Nothing to pay counts as paid, without a call to the service.
    if (sats < 1) co_return true;
    if (co_await ZBD::OwedRewards::PayThroughService(sats, "spin") != ZBD::OwedRewards::Payment::Paid) {
        EngineLog::Warning("Reward failed to send");
        co_return false;
    }
    // Raised only once the payment has gone through, so listeners do not react to a win that is
    // still owed.
    GlobalData::OnUserBalanceChanged.Raise();
    EngineLog::Info("Reward sent successfully");
    co_return true;
}

// Does nothing with the sector's prize: the reward panel takes its amount from the server's
// answer, through the callback given to StartSpin.
void UISpinWheelScreen::OnSpinResult(double, bool) {}

void UISpinWheelScreen::ShowWaitingPanel(std::string_view title, std::string_view message) {
    if (waitingPanel) waitingPanel->SetActive(true);
    if (waitingBusyIcon) waitingBusyIcon->SetActive(true);
    // An earlier failure leaves this icon on inside the closed panel, so it is reset at each
    // opening.
    if (waitingFailureIcon) waitingFailureIcon->SetActive(false);
    if (waitingTitle) waitingTitle->SetText(title);
    if (waitingMessage) waitingMessage->SetText(message);
}

void UISpinWheelScreen::ShowWaitingResult(bool success, std::string_view message) {
    if (waitingMessage) waitingMessage->SetText(message);
    if (waitingBusyIcon) waitingBusyIcon->SetActive(false);
    if (waitingFailureIcon) waitingFailureIcon->SetActive(!success);
    // Each result gets its own number, which its delayed close carries along.
    CloseResultLater(++shownResults);
}

Task<> UISpinWheelScreen::CloseResultLater(int shownResult) {
    co_await GameDelay(secondsOfResult);
    // If result 5 appears while the close of result 4 is waiting, that close finds 5 in the
    // counter and does nothing; the panel then stays until the close of 5.
    if (shownResult == shownResults) HideWaitingPanel();
}

void UISpinWheelScreen::HideWaitingPanel() {
    if (waitingPanel) waitingPanel->SetActive(false);
    UpdateSpinsRemaining(CachedSpins());
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI

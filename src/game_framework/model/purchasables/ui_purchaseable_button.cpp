/*
 * Sells levels of one item through a normal look, which charges currency, and a video look, which
 * grants a single level. SetPurchasableItem subscribes Refresh to the balance and to the item's
 * level, so both a purchase and outside income redraw the button. Refresh picks the maxed, video
 * or normal look and records when the item stopped being affordable, which the timed video offer
 * measures from. Level count and price are not stored but worked out on each call from the current
 * level and the buy amount that all buttons share.
 */
#include "game_framework/model/purchasables/ui_purchaseable_button.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/rounding.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::KVT {
namespace {

constexpr float videoRetrySeconds = 3;
/// Ends the count of `MAX` where prices are zero and no maximum does.
constexpr int mostLevelsAtOnce = 1000;

}  // namespace

void UIPurchaseableButton::Describe(TypeBuilder<UIPurchaseableButton>& type) {
    using Self = UIPurchaseableButton;
    type.Base<Component>();
    type.Field("adVariant", &Self::adVariant);
    type.Field("rvMode", &Self::rvMode);
    type.Field("rvBehaviour", &Self::rvBehaviour);
    type.Field("rvRequiredUnaffordableSeconds", &Self::rvRequiredUnaffordableSeconds);
    type.Field("useDifferentSetupWhenMaxed", &Self::useDifferentSetupWhenMaxed);
    type.Field("maxedSetup", &Self::maxedSetup);
    type.Field("normalSetup", &Self::normalSetup);
    type.Field("rvSetup", &Self::rvSetup);
    type.Field("onPurchasable", &Self::onPurchasable);
    type.Field("onNotPurchasable", &Self::onNotPurchasable);
    type.Field("onPurchased", &Self::onPurchased);
}

void UIPurchaseableButton::SetBuyAmount(BuyAmount amount) {
    // Stored before the event, since the buttons recount their levels while it is raised.
    currentBuyAmount = amount;
    onBuyAmountChanged.Raise();
}

void UIPurchaseableButton::SetPurchasableItem(Ref<IPurchasable> item) {
    purchasable = item;
    const auto listen = [this](const Ref<Button>& button, void (UIPurchaseableButton::*handler)()) {
        if (!button) return;
        // Without this, setting an item a second time would make one click buy twice.
        button->onClick.Clear();
        button->onClick.Subscribe(this, handler);
    };
    listen(normalSetup.button, &UIPurchaseableButton::OnClickNormalButton);
    listen(rvSetup.button, &UIPurchaseableButton::OnClickRVButton);

    if (const auto balance = item->PurchaseCurrency().OnLocalPlayer()) {
        balance->onChanged.Subscribe(this, &UIPurchaseableButton::Refresh);
    }
    item->onLevelChanged.Subscribe(this, &UIPurchaseableButton::Refresh);
    Refresh();
}

int UIPurchaseableButton::GetNumLevelsToPurchase() const {
    const int level = purchasable->CurrentLevel();
    const int maxLevel = purchasable->MaxLevel();
    // Subtracts as doubles, since a saved level can be anything: from -2147483648 up to 100 would
    // overflow an int, and is cut to 2147483647 here.
    const auto levelsUpTo = [level](int target) { return SaturatingCast<int>(static_cast<double>(target) - level); };

    int wanted = 1;
    if (currentBuyAmount == BuyAmount::TEN) {
        wanted = 10;
    } else if (currentBuyAmount == BuyAmount::MAX) {
        wanted = CountAffordableLevels(maxLevel > 0 ? levelsUpTo(maxLevel) : mostLevelsAtOnce);
    } else if (currentBuyAmount == BuyAmount::NEXT) {
        const auto milestones = purchasable.As<ILevelMilestones>();
        // Without milestones, or with none left to reach, NEXT buys one level.
        if (const auto next = milestones ? milestones->NextLevelMilestoneSetting() : std::nullopt) {
            wanted = levelsUpTo(next->level);
        }
    }
    // At level 95 of 100, TEN gives 5, and at level 100 it gives 0. A level above the maximum also
    // gives 0.
    return maxLevel > 0 ? std::clamp(levelsUpTo(maxLevel), 0, wanted) : wanted;
}

// Starts from one level even if that is too dear, so that the button still has a price to show.
// With prices of 10, 20 and 30 and a balance of 35, the total goes from 10 to 30 to 60 and the
// count stops at 2. A limit of 0 still returns 1, which the caller clamps.
int UIPurchaseableButton::CountAffordableLevels(int limit) const {
    const auto balance = purchasable->PurchaseCurrency().OnLocalPlayer();
    const int level = purchasable->CurrentLevel();
    double total = purchasable->GetPurchaseCost(level);
    int count = 1;
    for (; balance && count < limit; ++count) {
        total += purchasable->GetPurchaseCost(AddLevels(level, count));
        if (!std::isfinite(total) || total > balance->Amount()) break;
    }
    return count;
}

// Adds up the single steps, so ten levels from level 3 cost the prices at levels 3 to 12. At the
// maximum there are no steps and the result is 0, which does not mean a free level: test
// CanBuyPurchasebleItem first.
double UIPurchaseableButton::GetCompletePurchaseCost() const {
    double total = 0;
    for (int i = 0, count = GetNumLevelsToPurchase(); i < count; ++i) {
        total += purchasable->GetPurchaseCost(AddLevels(purchasable->CurrentLevel(), i));
    }
    return total;
}

bool UIPurchaseableButton::CanAffordCompletePurchaseCost() const {
    return CanAffordPrice(purchasable->PurchaseCurrency(), GetCompletePurchaseCost());
}

bool UIPurchaseableButton::CanShowRV() {
    if (!purchasable->CanBuyPurchasebleItem()) return false;
    // Tests the price of one level, as a video pays for just one. If TEN is too dear but one level
    // is not, no video is offered.
    if (CanAffordPrice(purchasable->PurchaseCurrency(), purchasable->GetPurchaseCost())) return false;
    if (!SDKManager::Ads::IsRewardedVideoAvailable(adVariant.type)) {
        RefreshWhenVideoMayBeReady();
        return false;
    }
    // In this mode the item alone decides, and rvBehaviour is not looked at.
    if (rvMode == RVMode::PURCHASEABLE_CONTROLLED) return purchasable->CanOfferRVPurchasebleItem();
    if (rvMode == RVMode::PURCHASEABLE_CAN_VETO && !purchasable->CanOfferRVPurchasebleItem()) return false;
    if (rvBehaviour == RVBehaviour::RV_WHEN_UNAFFORDABLE_FOR_TIME) return HasBeenUnaffordableForLong();
    return rvBehaviour == RVBehaviour::RV_WHEN_UNAFFORDABLE;
}

bool UIPurchaseableButton::HasBeenUnaffordableForLong() const {
    return Clock::GameTime() - unaffordableTime > rvRequiredUnaffordableSeconds;
}

void UIPurchaseableButton::RefreshWhenVideoMayBeReady() {
    // This is reached on each refresh without a video, so the flag keeps a single retry waiting
    // instead of one per refresh.
    if (std::exchange(isRetryPending, true)) return;
    const auto retry = [this] {
        isRetryPending = false;
        Refresh();
    };
    CInvoker::InvokeDelayed(WhileAlive(this, retry), videoRetrySeconds, "RV_FETCH");
}

void UIPurchaseableButton::OnClickNormalButton() {
    if (!purchasable->CanBuyPurchasebleItem()) return;
    // Level, count and price are fixed before paying. Afterwards they would come out differently:
    // with MAX, for example, a spent balance covers fewer levels.
    const int from = purchasable->CurrentLevel();
    const int count = GetNumLevelsToPurchase();
    const double price = GetCompletePurchaseCost();
    if (!CanAffordPrice(purchasable->PurchaseCurrency(), price)) return;

    PayPrice(purchasable->PurchaseCurrency(), price);
    purchasable->LevelUpPurchaseableItem(count);
    RaisePurchased();
    if (const auto milestones = purchasable.As<ILevelMilestones>()) {
        for (const PurchasableLevelMilestone& milestone : milestones->LevelMilestones()) {
            // Going from level 8 by 5 reaches 13, which raises a milestone at 10, but neither one
            // at 8, reached earlier, nor one at 15.
            if (from < milestone.level && milestone.level <= AddLevels(from, count))
                onPurchaseMilestone.Raise(milestone);
        }
    }
    Refresh();
    HapticUtil::Haptic(normalSetup.hapticType);
}

void UIPurchaseableButton::OnClickRVButton() {
    if (!purchasable->CanBuyPurchasebleItem()) return;
    const auto grant = [this](bool wasWatched) {
        if (!wasWatched) return;
        CompletePurchase();
        HapticUtil::Haptic(rvSetup.hapticType);
    };
    SDKManager::Ads::ShowRewardedVideo(adVariant.type, WhileAlive(this, grant));
}

void UIPurchaseableButton::CompletePurchase() {
    purchasable->LevelUpPurchaseableItem(1);
    RaisePurchased();
    Refresh();
}

void UIPurchaseableButton::RaisePurchased() {
    onPurchaseCompleted.Raise();
    onPurchased.Raise();
}

void UIPurchaseableButton::Refresh() {
    if (!purchasable) return;
    const bool isBuyable = purchasable->CanBuyPurchasebleItem();
    const bool isAffordable = isBuyable && CanAffordCompletePurchaseCost();
    // Has to precede RefreshLooks, where CanShowRV reads the time. The flag starts as true, so an
    // item that is too dear from the beginning starts the clock at its first refresh, and later
    // refreshes leave the clock running.
    if (previousAffordability && !isAffordable) unaffordableTime = Clock::GameTime();

    if (useDifferentSetupWhenMaxed) {
        if (maxedSetup) maxedSetup->SetActive(!isBuyable);
        if (!isBuyable) {
            normalSetup.Show(false);
            rvSetup.Show(false);
            return;
        }
    }
    RefreshLooks();

    // The first refresh raises one of the two events even if nothing changed, which gives the
    // listeners a state to start from.
    if (isAffordable != previousAffordability || isFirstRefresh) {
        (isAffordable || CanShowRV() ? onPurchasable : onNotPurchasable).Raise();
    }
    previousAffordability = isAffordable;
    onPostRefresh.Raise();
    isFirstRefresh = false;
}

void UIPurchaseableButton::RefreshLooks() {
    if (CanShowRV()) {
        rvSetup.Show(true);
        normalSetup.Show(false);
        rvSetup.Refresh(*this, *purchasable);
    } else {
        rvSetup.Show(false);
        normalSetup.Show(true);
        normalSetup.Refresh(*this, *purchasable);
    }
}

void UIPurchaseableButton::OnCreated() {
    onBuyAmountChanged.Subscribe(this, &UIPurchaseableButton::Refresh);
}

void UIPurchaseableButton::OnFrame() {
    const bool isTimed =
        rvMode != RVMode::PURCHASEABLE_CONTROLLED && rvBehaviour == RVBehaviour::RV_WHEN_UNAFFORDABLE_FOR_TIME;
    // Time passing raises no event, so the timed offer has to be polled. Once the video look is
    // visible the polling stops at that test, and CanShowRV comes last because it asks for an ad
    // and may schedule a retry.
    if (isTimed && purchasable && !rvSetup.isVisible && HasBeenUnaffordableForLong() && CanShowRV()) Refresh();
}

}  // namespace sw::KVT

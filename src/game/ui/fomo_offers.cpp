/*
 * Runs video offers that appear after a random delay and vanish after a countdown. ResetFOMOTimer
 * starts the delay, whose end calls OnFomoOfferReady. That either draws a new delay or shows the
 * offer and starts the countdown, which ends in OnFomoOfferExpire and another delay. Each concrete
 * class keeps a static list of its own offers, so that only one of a group comes up at a time. A
 * watched video also leads back to a new delay.
 */
#include "game/ui/fomo_offers.h"

#include <algorithm>

#include "base/random.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "game_framework/model/purchasables/ui_purchaseable_button.h"

namespace sw::Game {
namespace {

constexpr int limitedOfferLayer = 1;

}  // namespace

void FomoOfferScreen::Describe(TypeBuilder<FomoOfferScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Field("offerGroup", &FomoOfferScreen::offerGroup);
    type.Field("fomoCountdownTimer", &FomoOfferScreen::fomoCountdownTimer);
    type.Field("minTimeUntilFOMO", &FomoOfferScreen::minTimeUntilFOMO);
    type.Field("maxTimeUntilFOMO", &FomoOfferScreen::maxTimeUntilFOMO);
    type.Field("fomoOfferTime", &FomoOfferScreen::fomoOfferTime);
    type.Field("onWatchedFomoRv", &FomoOfferScreen::onWatchedFomoRv);
}

void FomoOfferScreen::ResetFOMOTimer() {
    // Both timers go before a new delay starts, so a countdown left from an earlier showing can't
    // expire the next one.
    fomoExpiryTimer.Cancel();
    fomoReadyTimer.Cancel();
    const float delay = Random::Range(minTimeUntilFOMO, maxTimeUntilFOMO);
    fomoReadyTimer = KVT::SimpleTimer::Create(delay, WhileAlive(this, [this] { OnFomoOfferReady(); }));
}

void FomoOfferScreen::StartCountdown() {
    // At 0 the offer ends, in the same tick: while it is up, at least a second is left.
    const auto showSeconds = [this](KVT::SimpleCountdownTimer::Timer& timer) {
        if (timer.remainingSeconds > 0) fomoCountdownTimer->SetText(ToText(timer.remainingSeconds, "n0"));
    };
    fomoExpiryTimer.Cancel();
    // The countdown takes whole seconds, so a time of 8.5 runs for 9.
    fomoExpiryTimer = KVT::SimpleCountdownTimer::Create(CeilToInt(fomoOfferTime), WhileAlive(this, showSeconds),
                                                        WhileAlive(this, [this] { OnFomoOfferExpire(); }));
}

void FomoOfferScreen::OfferVideo(const KVT::AdVariantReference& placement, std::function<void()> onRewarded) {
    EnableButtons(false);
    const auto onVideoEnded = [this, onRewarded = std::move(onRewarded)](bool isRewarded) {
        // The reward depends on the video alone: it is not checked here whether the offer's
        // countdown has ended meanwhile.
        if (isRewarded) onRewarded();
        EnableButtons(true);
    };
    KVT::SDKManager::Ads::ShowRewardedVideo(placement.type, WhileAlive(this, onVideoEnded));
}

void UIRvFomoOffer::Describe(TypeBuilder<UIRvFomoOffer>& type) {
    type.Base<FomoOfferScreen>();
    type.Field("regularOffer", &UIRvFomoOffer::regularOffer);
    type.Field("fomoOffer", &UIRvFomoOffer::fomoOffer);
    type.Field("fomoRvType", &UIRvFomoOffer::fomoRvType);
    type.Field("numPurchasesWhenFOMO", &UIRvFomoOffer::numPurchasesWhenFOMO);
    type.Field("useCustomCallbacks", &UIRvFomoOffer::useCustomCallbacks);
    type.Field("onWatchedRegularRv", &UIRvFomoOffer::onWatchedRegularRv);
    type.Action("OnClickFOMOOffer", &UIRvFomoOffer::OnClickFOMOOffer);
}

bool UIRvFomoOffer::GroupHasOffer(std::string_view group) {
    // The list holds this class only, so offers of the other kind never block this one, even under
    // the same group name.
    return std::ranges::any_of(offers, [group](const Ref<UIRvFomoOffer>& offer) {
        return offer->offerGroup == group && offer->IsShowingFomoOffer();
    });
}

void UIRvFomoOffer::OnCreated() {
    UIBaseScreen::OnCreated();
    offers.push_back(this);
    purchasableButton = Object().GetComponentInParent<KVT::UIPurchaseableButton>();
}

void UIRvFomoOffer::OnEnabled() {
    UIBaseScreen::OnEnabled();
    Show();
}

void UIRvFomoOffer::OnDisabled() {
    UIBaseScreen::OnDisabled();
    Hide();
}

void UIRvFomoOffer::Show() {
    UIBaseScreen::Show();
    EnableButtons(true);
    // Also stops a countdown that went on after Hide, so the row reopens with its regular offer
    // and a full delay.
    ResetFOMOTimer();
    SetFomoOfferVisible(false);
}

void UIRvFomoOffer::Hide() {
    UIBaseScreen::Hide();
    fomoReadyTimer.Cancel();
}

void UIRvFomoOffer::SetFomoOfferVisible(bool visible) {
    // Exactly one of the two forms is active at a time. IsShowingFomoOffer reads this state back,
    // and so does the group check.
    regularOffer->SetActive(!visible);
    fomoOffer->SetActive(visible);
    if (anim) anim->SetLayerWeight(limitedOfferLayer, visible ? 1 : 0);
}

void UIRvFomoOffer::OnFomoOfferReady() {
    const bool isGroupBusy = GroupHasOffer(offerGroup);
    EngineLog::Info(Format("FOMO Offer ready - {0}", isGroupBusy));
    // Say A comes up at 12 seconds for 8, and B's delay ends at 15. B does not queue for 20 but
    // draws another 10 to 30 seconds, and so tries again between 25 and 45.
    if (isGroupBusy) return ResetFOMOTimer();
    SetFomoOfferVisible(true);
    StartCountdown();
}

void UIRvFomoOffer::OnFomoOfferExpire() {
    SetFomoOfferVisible(false);
    ResetFOMOTimer();
}

void UIRvFomoOffer::OnClickFOMOOffer() {
    OfferVideo(fomoRvType, [this] { Grant(); });
}

void UIRvFomoOffer::Grant() {
    // The offer is down and the next delay is running before anything is granted, so listeners and
    // purchases find the row in its regular state.
    SetFomoOfferVisible(false);
    ResetFOMOTimer();
    if (useCustomCallbacks) return onWatchedFomoRv.Raise();
    // Each pass completes one purchase on the button found in the parents at creation: three by
    // default, none if the count is 0 or less.
    for (int granted = 0; granted < numPurchasesWhenFOMO; ++granted) purchasableButton->CompletePurchase();
}

void UIRvPureFomoOffer::Describe(TypeBuilder<UIRvPureFomoOffer>& type) {
    type.Base<FomoOfferScreen>();
    type.Field("rvType", &UIRvPureFomoOffer::rvType);
    type.Action("OnClickOffer", &UIRvPureFomoOffer::OnClickOffer);
}

bool UIRvPureFomoOffer::GroupHasOffer(std::string_view group) {
    return std::ranges::any_of(offers, [group](const Ref<UIRvPureFomoOffer>& offer) {
        // The screen itself is the offer here, so being visible is what counts as being up.
        return offer->offerGroup == group && offer->IsVisible();
    });
}

void UIRvPureFomoOffer::OnCreated() {
    UIBaseScreen::OnCreated();
    offers.push_back(this);
}

void UIRvPureFomoOffer::OnEnabled() {
    UIBaseScreen::OnEnabled();
    // Starts the delay without calling Show; the screen comes up only through OnFomoOfferReady.
    ResetFOMOTimer();
}

void UIRvPureFomoOffer::Show() {
    UIBaseScreen::Show();
    EnableButtons(true);
}

void UIRvPureFomoOffer::Hide() {
    UIBaseScreen::Hide();
    // With both timers cancelled, nothing brings the offer back by itself. Callers that want
    // another one must call ResetFOMOTimer after Hide; the other way round, Hide would cancel the
    // fresh delay.
    fomoReadyTimer.Cancel();
    fomoExpiryTimer.Cancel();
}

void UIRvPureFomoOffer::OnFomoOfferReady() {
    const bool mayShow =
        Object().IsActiveInHierarchy() && !GroupHasOffer(offerGroup) && (!canShowOffer || canShowOffer());
    if (!mayShow) return ResetFOMOTimer();
    Show();
    StartCountdown();
}

void UIRvPureFomoOffer::OnFomoOfferExpire() {
    Hide();
    ResetFOMOTimer();
}

void UIRvPureFomoOffer::OnClickOffer() {
    OfferVideo(rvType, [this] {
        Hide();
        ResetFOMOTimer();
        onWatchedFomoRv.Raise();
    });
}

}  // namespace sw::Game

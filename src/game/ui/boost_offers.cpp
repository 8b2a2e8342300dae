/*
 * Shows one timed boost in a panel and keeps the labels of boost buttons current. Opening the
 * panel looks the boost up by id and holds on to it. From then on Refresh derives the stars, fill,
 * text and claim button from the boost's remaining seconds, about once a second while the panel is
 * visible. A claim disables the buttons and plays a rewarded video, whose end adds time, redraws
 * the panel and enables the buttons again.
 */
#include "game/ui/boost_offers.h"

#include "base/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/sound_manager.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "game_framework/model/gateway/timed_upgrade.h"

namespace sw::Game {
namespace {

using KVT::TimedUpgradeManager;

constexpr double refreshSeconds = 1;
// Both limits lie just above a third and two thirds. With a maximum of 900 seconds, 300 left is a
// share of 0.333 and lights one star, while 600 is 0.667 and lights two.
constexpr double secondStarShare = 0.34;
constexpr double thirdStarShare = 0.67;

std::shared_ptr<KVT::TimedUpgrade> BoostWithId(std::string_view id) {
    auto boost = TimedUpgradeManager::Get(id);
    if (!boost) throw ArgumentError(Format("There is no boost with the id \"{0}\".", id));
    return boost;
}

/// Stamps `lastRefresh` when it answers true.
bool IsRefreshDue(double& lastRefresh) {
    // A call at game time 5 that answers true makes the next one due only after 6.
    if (Clock::GameTime() <= lastRefresh + refreshSeconds) return false;
    lastRefresh = Clock::GameTime();
    return true;
}

}  // namespace

void UIRVTimeOffer::Describe(TypeBuilder<UIRVTimeOffer>& type) {
    type.Base<UIBaseScreen>();
    type.Field("title", &UIRVTimeOffer::title);
    type.Field("icon", &UIRVTimeOffer::icon);
    type.Field("star1", &UIRVTimeOffer::star1);
    type.Field("star2", &UIRVTimeOffer::star2);
    type.Field("star3", &UIRVTimeOffer::star3);
    type.Field("progressFill", &UIRVTimeOffer::progressFill);
    type.Field("timeRemaining", &UIRVTimeOffer::timeRemaining);
    type.Field("claimButton", &UIRVTimeOffer::claimButton);
    type.Action("Show", +[](UIRVTimeOffer& self, const std::string& id) { self.Show(id); });
    type.Action("OnClickClaim", &UIRVTimeOffer::OnClickClaim);
    type.Action("OnClickClose", &UIRVTimeOffer::OnClickClose);
}

void UIRVTimeOffer::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
}

void UIRVTimeOffer::Show(const std::string& type) {
    // The lookup comes first: if it throws, the panel still holds its previous boost and nothing
    // on screen has changed.
    boost = BoostWithId(type);
    boostType = type;
    Show();
    EnableButtons(true);
    title->SetText(boost->name);
    if (icon) icon->SetSprite(boost->icon);
    Refresh();
    SoundManager::PlaySound("click");
}

void UIRVTimeOffer::OnFrame() {
    // IsRefreshDue must stay last, since it stamps the time. Asked earlier, it would use up the
    // refresh while the panel is hidden.
    if (boost && IsVisible() && IsRefreshDue(lastRefresh)) Refresh();
}

void UIRVTimeOffer::Refresh() {
    const float share = Clamp01(static_cast<float>(boost->GetSecondsLeft()) / static_cast<float>(boost->maxSeconds));
    progressFill->fillAmount = share;
    star1->SetActive(share > 0);
    star2->SetActive(share > secondStarShare);
    star3->SetActive(share > thirdStarShare);
    timeRemaining->SetText(boost->isActive ? boost->GetTimeLeftString() : boost->affectDescription);
    // At 0.67 or more no further video is offered. The button returns by itself once enough time
    // has run off.
    claimButton->SetActive(share < thirdStarShare);
}

void UIRVTimeOffer::OnClickClaim() {
    EnableButtons(false);
    KVT::SDKManager::Ads::ShowRewardedVideo(boost->adVariant.type,
                                            WhileAlive(this, [this](bool isRewarded) { OnVideoEnded(isRewarded); }));
}

void UIRVTimeOffer::OnVideoEnded(bool isRewarded) {
    if (isRewarded) {
        TimedUpgradeManager::Add(boostType, secondsPerVideo);
        SoundManager::PlaySound("rv.boost.activated");
    }
    // Runs with or without a reward, so the added time shows at once instead of at the next timed
    // refresh.
    Refresh();
    EnableButtons(true);
}

void UIRVTimeOffer::OnClickClose() {
    EnableButtons(false);
    Hide();
    SoundManager::PlaySound("click");
}

void UITimedUpgradeRV::Describe(TypeBuilder<UITimedUpgradeRV>& type) {
    type.Base<Component>();
    type.Field("upgadeType", &UITimedUpgradeRV::upgadeType);
    type.Field("buttonTitle", &UITimedUpgradeRV::buttonTitle);
}

void UITimedUpgradeRV::OnStarted() {
    upgrade = BoostWithId(upgadeType);
}

void UITimedUpgradeRV::OnFrame() {
    if (!upgrade || !IsRefreshDue(lastRefresh)) return;
    if (upgrade->isActive) {
        buttonTitle->SetText(upgrade->GetTimeLeftString());
    } else {
        buttonTitle->SetText(upgrade->name);
    }
}

}  // namespace sw::Game

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game_framework/core/timing/simple_timer.h"
#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/model/gateway/ad_variant.h"

namespace sw {
class Text;
}

namespace sw::KVT {
class UIPurchaseableButton;
}

// Video offers that come up after a random delay and count down. Times are seconds of game time.
namespace sw::Game {

/// The delay and the countdown that both kinds share.
class FomoOfferScreen : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<FomoOfferScreen>& type);

    /// Stops the countdown and draws a new delay.
    void ResetFOMOTimer();
    virtual void OnFomoOfferReady() = 0;
    virtual void OnFomoOfferExpire() = 0;

    /// An offer whose delay ends while another of its class and group is up draws a new delay.
    std::string offerGroup;
    Ref<Text> fomoCountdownTimer;
    float minTimeUntilFOMO = 10;
    float maxTimeUntilFOMO = 30;
    float fomoOfferTime = 8;
    Event<> onWatchedFomoRv;

protected:
    void StartCountdown();
    /// The buttons are disabled until the video has ended, either way.
    void OfferVideo(const KVT::AdVariantReference& placement, std::function<void()> onRewarded);

    KVT::SimpleTimer::Handle fomoReadyTimer;
    KVT::SimpleCountdownTimer::Handle fomoExpiryTimer;
};

/// Inside a purchase button's row: for a while, swaps the regular offer for one that grants several levels.
/// It shows while it is enabled. Layer 1 of its animator plays during the limited offer.
class UIRvFomoOffer : public FomoOfferScreen {
public:
    static void Describe(TypeBuilder<UIRvFomoOffer>& type);

    static inline std::vector<Ref<UIRvFomoOffer>> offers;
    static bool GroupHasOffer(std::string_view group);

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    void Show() override;
    /// A countdown that runs goes on.
    void Hide() override;

    bool IsShowingFomoOffer() const { return fomoOffer->IsActiveSelf(); }
    void SetFomoOfferVisible(bool visible);
    void OnFomoOfferReady() override;
    void OnFomoOfferExpire() override;
    void OnClickFOMOOffer();

    Ref<SceneObject> regularOffer;
    Ref<SceneObject> fomoOffer;
    KVT::AdVariantReference fomoRvType;
    int numPurchasesWhenFOMO = 3;
    /// Raises `onWatchedFomoRv` instead of granting purchases.
    bool useCustomCallbacks = false;
    /// Never raised: the regular offer is the purchase button's own.
    Event<> onWatchedRegularRv;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { std::erase(offers, this); }

private:
    void Grant();

    Ref<KVT::UIPurchaseableButton> purchasableButton;
};

/// An offer without a regular form: the whole screen pops up.
class UIRvPureFomoOffer : public FomoOfferScreen {
public:
    static void Describe(TypeBuilder<UIRvPureFomoOffer>& type);
    UIRvPureFomoOffer() { fomoOfferTime = 9; }

    static inline std::vector<Ref<UIRvPureFomoOffer>> offers;
    static bool GroupHasOffer(std::string_view group);

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    void Show() override;
    void Hide() override;

    void OnFomoOfferReady() override;
    void OnFomoOfferExpire() override;
    void OnClickOffer();

    KVT::AdVariantReference rvType;
    /// Optional; may veto a showing.
    std::function<bool()> canShowOffer;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override { std::erase(offers, this); }
};

}  // namespace sw::Game

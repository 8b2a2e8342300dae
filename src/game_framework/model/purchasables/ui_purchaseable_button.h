#pragma once

#include <string>
#include <vector>

#include "engine/system/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/gateway/ad_variant.h"
#include "game_framework/model/purchasables/purchasable.h"

namespace sw::KVT {

/// Buys levels of an item with the local player's currency, or one level with a rewarded video.
/// It does nothing until `SetPurchasableItem`.
class UIPurchaseableButton : public Component {
public:
    static void Describe(TypeBuilder<UIPurchaseableButton>& type);

    /// `NEXT` buys up to the next milestone, `MAX` as many levels as the balance covers.
    enum class BuyAmount { ONE, TEN, NEXT, MAX };
    /// Who decides whether a video may pay: the item, both, or `rvBehaviour`.
    enum class RVMode { PURCHASEABLE_CONTROLLED, PURCHASEABLE_CAN_VETO, BUTTON_CONTROLLED };
    enum class RVBehaviour { NO_RV, RV_WHEN_UNAFFORDABLE, RV_WHEN_UNAFFORDABLE_FOR_TIME };

    /// One look of the button. Each of its elements is optional.
    struct Setup {
        static void Describe(TypeBuilder<Setup>& type);

        void Show(bool on);
        void Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const;

        HapticKind hapticType = HapticKind::MediumImpact;
        Ref<SceneObject> baseObject;
        Ref<Button> button;
        Ref<Image> curencyIcon;
        Ref<Text> cost;
        Ref<Text> level;
        std::string levelPrefix = "Level ";
        /// All that separates the level from the maximum.
        std::string levelSuffix;
        bool appendMaxLevel = true;
        bool isVisible = false;
    };

    /// Colours the text, image and shadow of an object.
    struct ColorChange {
        static void Describe(TypeBuilder<ColorChange>& type);

        void SetColorAffordable(bool on) const;

        Ref<SceneObject> element;
        Color colorWhenAffordable = Colors::white;
        Color colorWhenNotAffordable = Colors::white;
    };

    struct NormalSetup : Setup {
        static void Describe(TypeBuilder<NormalSetup>& type);

        void Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const;

        Ref<Text> buyText;
        std::vector<ColorChange> changeColorElements;
        // In these three, "{n}" stands for the number of levels.
        std::string buttonTextWhenNotPurchased = "Buy {n}";
        std::string buttonTextWhenPurchased = "Upgrade";
        std::string buttonTextWhenNotPurchasable = "MAX";
        std::string costTextWhenNotPurchasable;
    };

    struct RVSetup : Setup {
        static void Describe(TypeBuilder<RVSetup>& type);

        void Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const;

        std::string costPrefix;
        std::string costSuffix;
    };

    /// For all buttons.
    static void SetBuyAmount(BuyAmount amount);
    static BuyAmount CurrentBuyAmount() { return currentBuyAmount; }
    static inline Event<> onBuyAmountChanged;

    /// The local player must exist. Replaces the click handlers that code gave the two looks' buttons.
    void SetPurchasableItem(Ref<IPurchasable> item);
    const Ref<IPurchasable>& Purchasable() const { return purchasable; }

    /// Never beyond the item's maximum, and so 0 at it.
    int GetNumLevelsToPurchase() const;
    double GetCompletePurchaseCost() const;
    bool CanAffordCompletePurchaseCost() const;

    /// When only the video is missing, it looks again a little later.
    virtual bool CanShowRV();
    virtual void OnClickNormalButton();
    virtual void OnClickRVButton();
    /// Grants one level without charge.
    virtual void CompletePurchase();
    virtual void Refresh();

    AdVariantReference adVariant;
    RVMode rvMode = RVMode::PURCHASEABLE_CAN_VETO;
    RVBehaviour rvBehaviour = RVBehaviour::NO_RV;
    /// Of game time.
    float rvRequiredUnaffordableSeconds = 0;
    bool useDifferentSetupWhenMaxed = false;
    Ref<SceneObject> maxedSetup;
    NormalSetup normalSetup;
    RVSetup rvSetup;

    // For scene files.
    Event<> onPurchasable;
    Event<> onNotPurchasable;
    Event<> onPurchased;

    /// Ahead of `onPurchased`.
    Event<> onPurchaseCompleted;
    /// Not for a level that a video paid for.
    Event<PurchasableLevelMilestone> onPurchaseMilestone;
    /// Not while `maxedSetup` shows.
    Event<> onPostRefresh;

protected:
    void OnCreated() override;
    void OnEnabled() override { Refresh(); }

private:
    void OnFrame() override;
    int CountAffordableLevels(int limit) const;
    bool HasBeenUnaffordableForLong() const;
    void RefreshWhenVideoMayBeReady();
    void RefreshLooks();
    void RaisePurchased();

    static inline BuyAmount currentBuyAmount = BuyAmount::ONE;

    Ref<IPurchasable> purchasable;
    double unaffordableTime = 0;
    bool previousAffordability = true;
    bool isFirstRefresh = true;
    bool isRetryPending = false;
};

SW_DESCRIBE_ENUM(UIPurchaseableButton::BuyAmount, ONE, TEN, NEXT, MAX)
SW_DESCRIBE_ENUM(UIPurchaseableButton::RVMode, PURCHASEABLE_CONTROLLED, PURCHASEABLE_CAN_VETO, BUTTON_CONTROLLED)
SW_DESCRIBE_ENUM(UIPurchaseableButton::RVBehaviour, NO_RV, RV_WHEN_UNAFFORDABLE, RV_WHEN_UNAFFORDABLE_FOR_TIME)

}  // namespace sw::KVT

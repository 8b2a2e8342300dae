/*
 * Moves stock between characters and inventories owned by the points, polled in each frame step
 * while the interaction point reports characters inside. `OnCreated` obtains the module, `OnFrame`
 * asks the point who is there and starts the transfers. In the collection and deposit templates
 * the module's change events lead back to `OnChanged`, which refreshes the display and opens or
 * closes the point. Whether those two are interactible is therefore derived from the stock, and
 * closing ends the interactions that `OnFrame` feeds on. The conversion template has no such loop
 * and hands its results to `OnConvert`.
 */
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "base/clock.h"
#include "engine/log/engine_log.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/economy/currency_display.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/world/fx_manager.h"

// Three points that move amounts of one kind of definition between the player and a stock of their own, which lives
// in the point's own inventory module and is saved with it. Each does its work in its own frame step. The player's
// module is the `Inventory` on the character's object.
namespace sw::KVT {

namespace internal {

// Gives an empty reference both for a null character and for one whose object lacks the module, so
// callers need a single check.
template <class Inventory>
Ref<Inventory> InventoryOf(const Ref<BaseCharacter>& character) {
    return character ? character->Object().GetComponent<Inventory>() : Ref<Inventory>();
}

}  // namespace internal

/// A stock that the player takes: while one stands inside, all of it flies to the first who has room.
template <class Scriptable, class Reference, class Quantity, class Inventory, class Display>
class BaseCollectionPoint : public DynamicInteractionEntity {
public:
    static void Describe(TypeBuilder<BaseCollectionPoint>& type) {
        // `template` is required because the type of `type` depends on the class's own parameters;
        // without it the `<` would be parsed as less-than.
        type.template Base<DynamicInteractionEntity>();
        type.Field("reference", &BaseCollectionPoint::reference);
        type.Field("display", &BaseCollectionPoint::display);
        type.Field("onChanged", &BaseCollectionPoint::onChanged);
        type.Field("onCollect", &BaseCollectionPoint::onCollect);
        type.Field("inventory", &BaseCollectionPoint::inventory);
        type.Action("TestDeposit", &BaseCollectionPoint::TestDeposit);
    }

    // Two amounts are in play. The stored one decides whether `OnFrame` has anything to hand out,
    // the displayed one whether `OnChanged` shows and opens the point. With 50 stored and 0
    // displayed the point is closed, so nobody counts as inside and the 50 wait until the
    // displayed amount rises.
    virtual bool HasResources() const { return StoredAmount() > 0; }
    virtual bool HasDisplayedResources() const { return StoredDisplayAmount() > 0; }
    virtual double StoredAmount() const { return inventory ? inventory->GetAmount(reference) : 0; }
    virtual double StoredDisplayAmount() const { return inventory ? inventory->GetDisplayedAmount(reference) : 0; }

    // Runs on both of the module's events. `onChanged` is raised last, so that listeners find the
    // point and the display already up to date.
    virtual void OnChanged() {
        SetVisible(HasDisplayedResources());
        if (display) display->SetAmount(StoredDisplayAmount());
        onChanged.Raise();
    }
    virtual void OnCollect(Ref<BaseCharacter> character, double amount) { onCollect.Raise(character, amount); }
    // Switching off finishes the running interactions. An `EnterInteraction` that is switched on
    // again begins for players still standing inside, so they need not step out and in when new
    // stock arrives.
    virtual void SetVisible(bool on) {
        if (interactionPoint) interactionPoint->SetInteractible(on);
        if (display) display->SetVisible(on);
    }
    /// Moves all that the character's module accepts; `OnCollect` only when something moved.
    virtual double TransferTo(Ref<BaseCharacter> character) {
        const Ref<Inventory> receiver = internal::InventoryOf<Inventory>(character);
        if (!receiver || !inventory) return 0;
        const double moved = inventory->Transfer(*receiver, reference, true);
        if (moved > 0) OnCollect(character, moved);
        return moved;
    }
    // The opposite direction. `OnChanged` runs at the end even when there was no giver or nothing
    // moved, in addition to the calls that the module's events cause.
    virtual void TransferFrom(Ref<BaseCharacter> character) {
        if (const Ref<Inventory> giver = internal::InventoryOf<Inventory>(character); giver && inventory) {
            giver->Transfer(*inventory, reference, true);
        }
        OnChanged();
    }
    // Both overloads need `inventory` to be set, which is the work of `OnCreated`.
    virtual void AddAmount(double amount) { inventory->AddAmount(reference, amount, false); }
    virtual void AddAmount(double amount, Ref<SceneObject> sourcePosition, bool playHaptics = false,
                           std::function<void()> onAnimationFinished = {}) {
        inventory->AddAmount(reference, amount, sourcePosition, playHaptics, std::move(onAnimationFinished), {}, false);
    }
    // Changes which definition is counted and moved from now on. Stock of the former reference no
    // longer shows in `StoredAmount`, and visibility is not worked out again until the next
    // `OnChanged`.
    virtual void SetReference(Reference shown) {
        reference = std::move(shown);
        if (display) display->SetReference(reference);
    }
    virtual void TestDeposit() { AddAmount(100); }

    Reference reference;
    Ref<Display> display;
    Event<> onChanged;
    Event<Ref<BaseCharacter>, double> onCollect;
    Ref<Inventory> inventory;

protected:
    void OnCreated() override {
        inventory = InitializeModule<Inventory>(inventory);
        if (inventory) {
            inventory->onContentsChanged.Subscribe(this, &BaseCollectionPoint::OnChanged);
            inventory->onDisplayedContentsChanged.Subscribe(this, &BaseCollectionPoint::OnChanged);
        }
        if (display) display->SetReference(reference);
        DynamicInteractionEntity::OnCreated();
        // The module may already hold a stock at this point, so the state is applied by hand
        // instead of waiting for a first event. `OnChanged` comes second and has the last word,
        // going by the displayed amount.
        SetVisible(HasResources());
        OnChanged();
    }

    /// The first character inside takes the stock when its module has room for it.
    void OnFrame() override {
        if (!interactionPoint || !HasResources()) return;
        const auto inside = interactionPoint->template GetInteractingObjectsOfType<BaseCharacter>();
        // Just the front of the list is tried, the character whose interaction began first. While
        // its module is full, those behind it get nothing.
        if (inside.empty() || !inside.front()) return;
        const Ref<Inventory> receiver = internal::InventoryOf<Inventory>(inside.front());
        if (receiver && !receiver->IsFull()) TransferTo(inside.front());
    }
};

/// A price paid in instalments of a tenth, at most one every `paymentFrequency` seconds, after which the point
/// completes and stops being interactible. What was paid is the point's own stock, so progress survives a restart.
template <class Scriptable, class Reference, class Quantity, class Inventory, class Display>
class BaseDepositPoint : public DynamicInteractionEntity {
public:
    static void Describe(TypeBuilder<BaseDepositPoint>& type) {
        type.template Base<DynamicInteractionEntity>();
        type.Field("paymentFrequency", &BaseDepositPoint::paymentFrequency);
        type.Field("reference", &BaseDepositPoint::reference);
        type.Field("display", &BaseDepositPoint::display);
        type.Field("onPurchaseProgress", &BaseDepositPoint::onPurchaseProgress);
        type.Field("onPurchaseComplete", &BaseDepositPoint::onPurchaseComplete);
        type.Field("inventory", &BaseDepositPoint::inventory);
        type.Field("amountRequired", &BaseDepositPoint::amountRequired);
        type.Action("SetPrice", &BaseDepositPoint::SetPrice);
        type.Action("TestDeposit", &BaseDepositPoint::TestDeposit);
    }

    // A price of 0, the default, counts as purchased, so the point stays closed until it is given
    // a price.
    virtual bool IsPurchased() const { return RequiredMoney() <= 0; }
    virtual double RequiredMoney() const { return amountRequired - AmountDeposited(); }

    // Shows what is still owed, not what was paid: a price of 100 with 30 in the stock displays
    // 70.
    virtual void OnChanged() {
        RefreshInteractionPoint();
        if (display) display->SetAmount(RequiredMoney());
    }
    // Works in both directions: raising the price above what was paid reopens a completed point.
    // One completed at 100 and then set to 150 opens again with 50 owed.
    virtual void RefreshInteractionPoint() {
        const bool open = RequiredMoney() > 0;
        if (interactionPoint) interactionPoint->SetInteractible(open);
        if (display) display->SetVisible(open);
    }
    virtual void SetPrice(double price) {
        amountRequired = price;
        OnChanged();
    }
    virtual void TestDeposit() {
        onPurchaseComplete.Subscribe(this, [] { EngineLog::Info("purchase complete"); });
        SetPrice(100);
    }

    // Seconds between instalments, so a larger value pays more slowly. 0 is a case of its own: the
    // whole remaining price is asked for at once, as far as the player's holding reaches.
    float paymentFrequency = 0.1f;
    Reference reference;
    Ref<Display> display;
    Event<> onPurchaseProgress;
    Event<> onPurchaseComplete;
    Ref<Inventory> inventory;
    // The local player's module. Payments are drawn from it whichever character stands inside, and
    // until it is found `OnFrame` does nothing.
    Ref<Inventory> playerInventory;
    double amountRequired = 0;
    // Game time of the last attempt to pay. It is shared by all characters inside, so a second one
    // does not double the pace.
    float lastPurchaseTick = 0;

protected:
    double PlayerAmount() const { return playerInventory ? playerInventory->GetAmount(reference) : 0; }

    void OnCreated() override {
        inventory = InitializeModule<Inventory>(inventory);
        DynamicInteractionEntity::OnCreated();
        if (inventory) {
            inventory->onContentsChanged.Subscribe(this, &BaseDepositPoint::OnChanged);
            inventory->onDisplayedContentsChanged.Subscribe(this, &BaseDepositPoint::OnChanged);
        }
        // The local player may come into being after this point, hence the deferred lookup. The
        // callback captures `this`, hence the `WhileAlive` wrapper.
        BasePlayerCharacter::DoWhenLocalPlayerExists(WhileAlive(this, [this] {
            playerInventory = BasePlayerCharacter::localPlayer->Object().template GetComponent<Inventory>();
        }));
        if (display) display->SetReference(reference);
    }

    // The base subscribes to the point's events first. Opening the point can begin an interaction
    // at once, and in the reverse order this entity would miss it.
    void OnStarted() override {
        DynamicInteractionEntity::OnStarted();
        RefreshInteractionPoint();
    }

    void OnFrame() override {
        if (IsPurchased() || !interactionPoint || !playerInventory || !inventory) return;
        // A completed deposit ends an interaction: walk a copy.
        const auto inside = interactionPoint->template GetInteractingObjectsOfType<BaseCharacter>();
        for (const Ref<BaseCharacter>& character : inside) {
            if (!character) continue;
            const double held = PlayerAmount();
            if (held <= 0) continue;
            const auto now = static_cast<float>(Clock::GameTime());
            // The comparison is strict, so even with a frequency of 0 the clock must have advanced
            // since the last attempt.
            if (now - lastPurchaseTick <= paymentFrequency) continue;
            // Set before the check of `CanAfford`, so that a refused attempt also waits out the
            // interval instead of being repeated in each frame.
            lastPurchaseTick = now;
            // For a price of 95 a tenth is 9.5, rounded up to 10. Nine payments make 90, and the
            // next line cuts the tenth to the 5 still owed, so the point is not overpaid.
            double step = paymentFrequency != 0 ? std::ceil(amountRequired / 10) : amountRequired;
            step = std::min(step, amountRequired - AmountDeposited());
            // A player who holds less than the step pays what is there: a step of 10 with 7 held
            // becomes 7. Below 1 the step is raised to 1, so with 0.4 held it is left to
            // `CanAfford` to decide.
            if (step > held) step = std::max(held, 1.0);
            if (!playerInventory->CanAfford(reference, step)) continue;
            playerInventory->Transfer(*inventory, reference, step, true, [] {}, 1, false);
            // Measured from the stock rather than from `step`, so it holds whatever part the
            // transfer accepted.
            const bool complete = AmountDeposited() >= amountRequired;
            if (complete) {
                onPurchaseComplete.Raise();
                interactionPoint->CancelInteraction(&character->Object());
            } else {
                onPurchaseProgress.Raise();
            }
            // Written after each instalment and not just the last, since a partial payment is the
            // progress to be kept.
            Save();
            // `IsPurchased` is tested once, at the top. Without this return the characters left in
            // the copy would go on paying towards a price already met.
            if (complete) return;
        }
    }

private:
    double AmountDeposited() const { return inventory ? inventory->GetAmount(reference) : 0; }
};

/// Takes in all that the player holds of each input and makes whole conversions of it; the rest waits inside.
template <class Scriptable, class Reference, class Quantity, class Inventory, class Display>
class BaseConversionPoint : public DynamicInteractionEntity {
public:
    struct ConversionRatio {
        static void Describe(TypeBuilder<ConversionRatio>& type) {
            type.Field("reference", &ConversionRatio::reference);
            type.Field("amountRequired", &ConversionRatio::amountRequired);
        }

        Reference reference;
        /// How much one conversion takes.
        double amountRequired = 1;
    };

    static void Describe(TypeBuilder<BaseConversionPoint>& type) {
        type.template Base<DynamicInteractionEntity>();
        type.Field("input", &BaseConversionPoint::input);
        type.Field("canDepositPartialAmounts", &BaseConversionPoint::canDepositPartialAmounts);
        type.Field("onPurchase", &BaseConversionPoint::onPurchase);
        type.Field("onStoredAmountChanged", &BaseConversionPoint::onStoredAmountChanged);
        type.Field("inventory", &BaseConversionPoint::inventory);
    }

    double GetStoredAmount(const Reference& resource) const { return inventory ? inventory->GetAmount(resource) : 0; }

    // Each input is handled by itself and never combined with another: with two ratios, either can
    // convert and grant while the other is still short.
    virtual void HandlePlayerInteraction(Ref<BaseCharacter> interactingPlayer) {
        const Ref<Inventory> player = internal::InventoryOf<Inventory>(interactingPlayer);
        if (!player || !inventory) return;
        for (const ConversionRatio& ratio : input) {
            const double held = player->GetAmount(ratio.reference);
            // With partial deposits a holding of 1 is enough. Without them the player must bring a
            // full ratio in one go, as what waits inside does not count: at a ratio of 5, a
            // holding of 3 is taken in the first case and left in the second.
            if (held < (canDepositPartialAmounts ? 1 : ratio.amountRequired)) continue;
            player->Transfer(*inventory, ratio.reference, true, [] {}, {}, false);
            // Raised between deposit and consumption, so a listener that calls `GetStoredAmount`
            // sees the amount before conversion. The consumption below does not raise it again.
            onStoredAmountChanged.Raise();
            // A ratio of 0 or less converts nothing, and a count that would not fit is cut to the largest.
            const double conversions =
                ratio.amountRequired > 0 ? std::floor(inventory->GetAmount(ratio.reference) / ratio.amountRequired) : 0;
            // The cut comes before the cast because converting a double outside the range of int
            // is undefined behaviour.
            const int count = static_cast<int>(std::min(conversions, double(std::numeric_limits<int>::max())));
            if (count < 1) continue;
            // At a ratio of 3, with 2 left inside and 6 brought, 8 are stored: two conversions
            // consume 6 and 2 wait. The input is gone before anything is granted, so listeners see
            // the remainder alone.
            inventory->ConsumeAmount(ratio.reference, ratio.amountRequired * count);
            onPurchase.Raise(interactingPlayer, count);
            OnConvert(interactingPlayer, ratio.reference, count);
        }
    }

    std::vector<ConversionRatio> input;
    bool canDepositPartialAmounts = true;
    // Carries the number of conversions, not the amount consumed.
    Event<Ref<BaseCharacter>, int> onPurchase;
    Event<> onStoredAmountChanged;
    Ref<Inventory> inventory;

protected:
    /// What `numPurchases` conversions of `reference` grant.
    virtual void OnConvert(Ref<BaseCharacter> character, const Reference& reference, int numPurchases) = 0;

    // Does not subscribe to the module's events, so the stock has no say in whether this point is
    // open.
    void OnCreated() override {
        inventory = InitializeModule<Inventory>(inventory);
        DynamicInteractionEntity::OnCreated();
    }

    void OnFrame() override {
        if (!interactionPoint) return;
        // The vector is a fresh one that the loop keeps alive, so a handler that ends an
        // interaction does not disturb the walk. Running in each frame also means that a player
        // who gains more while inside is served without entering again.
        for (const Ref<BaseCharacter>& character :
             interactionPoint->template GetInteractingObjectsOfType<BaseCharacter>()) {
            if (character) HandlePlayerInteraction(character);
        }
    }
};

/// Floats the collected money above the collector.
class CurrencyCollectionPoint : public BaseCollectionPoint<Currency, CurrencyReference, CurrencyQuantity,
                                                           EntityCurrencyInventory, CurrencyDisplay> {
public:
    static void Describe(TypeBuilder<CurrencyCollectionPoint>& type);

    void OnCollect(Ref<BaseCharacter> character, double amount) override;

    bool showAmountFloatingText = true;
};

// Adds nothing but the currency types; paying and completing are the template's work.
class CurrencyDepositPoint
    : public BaseDepositPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory, CurrencyDisplay> {
public:
    static void Describe(TypeBuilder<CurrencyDepositPoint>& type);
};

}  // namespace sw::KVT

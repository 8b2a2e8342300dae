#pragma once

#include <optional>

#include "game_framework/core/tools/object_stack.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {

/// The half of a quantity display that does not depend on what it shows.
class QuantityDisplayBase : public Component {
public:
    /// What the local player must own for the amount to count as affordable.
    enum class ColorType { REQUIRE_FULL_VALUE = 0, REQUIRE_MORE_THAN_ZERO = 1 };

    static void Describe(TypeBuilder<QuantityDisplayBase>& type);

    /// Shows a visible display even at an amount of 0.
    virtual void RefreshVisibility();
    virtual void RefreshColor();
    virtual void Refresh();
    virtual void SetVisible(bool on = true);
    /// At least 1.
    virtual void SetAmountPerStack(double amountPerModel);
    virtual void SetAmount(double value);

    Ref<SceneObject> displayBaseObject;
    bool colorBasedOnPlayersResources = false;
    ColorType colorType = ColorType::REQUIRE_FULL_VALUE;
    Color affordableColor;
    Color unaffordableColor;
    bool doNotDisplayZeroResources = true;
    /// Optional; grows with the amount.
    Ref<ObjectStackRenderer> modelStack;
    int defaultResourcesPerStack = 1;

protected:
    void OnCreated() override;

    virtual void SetDisplayAmount(double value) = 0;
    virtual void SetTextColor(Color color) = 0;
    virtual void SetupModelStack() = 0;
    /// Empty until the local player's inventory has been found.
    virtual std::optional<double> AmountOwned() const = 0;

    double amount = 0;

private:
    double resourcesPerStack = 1;
    bool isVisible = true;
};

SW_DESCRIBE_ENUM(QuantityDisplayBase::ColorType, REQUIRE_FULL_VALUE, REQUIRE_MORE_THAN_ZERO)

/// A label in the world with a fixed amount of one definition, such as a price. `Inventory` is the kind of module in
/// which the local player keeps that definition.
template <class Reference, class Inventory>
class BaseQuantityDisplay : public QuantityDisplayBase {
public:
    virtual void SetReference(Reference shown, std::optional<double> shownAmount = {}) {
        reference = std::move(shown);
        amount = shownAmount.value_or(amount);
        SetupModelStack();
        if (!colorBasedOnPlayersResources) return Refresh();
        BasePlayerCharacter::DoWhenLocalPlayerExists(WhileAlive(this, [this] {
            FollowLocalPlayer();
            Refresh();
        }));
    }

protected:
    std::optional<double> AmountOwned() const override {
        return databaseOnLocalPlayer ? std::optional(databaseOnLocalPlayer->GetAmount(reference)) : std::nullopt;
    }

    Reference reference;

private:
    void FollowLocalPlayer() {
        if (databaseOnLocalPlayer) databaseOnLocalPlayer->onContentsChanged.UnsubscribeAll(this);
        databaseOnLocalPlayer = BasePlayerCharacter::localPlayer->Object().GetComponentInChildren<Inventory>();
        if (!databaseOnLocalPlayer) return;
        databaseOnLocalPlayer->onContentsChanged.Subscribe(this, &BaseQuantityDisplay::RefreshColor);
    }

    Ref<Inventory> databaseOnLocalPlayer;
};

}  // namespace sw::KVT

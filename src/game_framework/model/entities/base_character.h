#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/humanoid.h"
#include "game_framework/model/combat/damageable.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw::KVT {

class EntityResourceInventory;

/// An entity with health that moves and carries optional modules. A module whose flag is clear is neither registered
/// nor saved, even if one is assigned.
class BaseCharacter : public BaseHealthEntity {
public:
    using Action = std::function<void()>;

    static void Describe(TypeBuilder<BaseCharacter>& builder);

    /// World units a second, with every modifier.
    virtual float Speed() const;
    /// The combined stats, with the boosts and `baseHealth` worked into "damage" and "health".
    virtual UnsafeStatCollection FinalStats() const;

    virtual Vec3 PositionAboveCharacter() const;

    /// Turns about the vertical axis only.
    virtual void LookAt(Vec3 target);
    virtual void Teleport(Vec3 position);
    virtual void SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition = {});

    /// Also refills the health.
    virtual void OnStatsChanged();
    virtual void OnDeath() {}

    float baseSpeed = 5;
    bool useCurrencyInventoryModule = false;
    Ref<EntityCurrencyInventory> currencies;
    bool useResourceInventoryModule = false;
    Ref<EntityResourceInventory> resourceInventory;

    float speedModifier = 1;
    /// Follows the stat "speed.boost".
    float statSpeedModifier = 1;
    CombinedStatCollection combinedStats;
    /// A frozen character does not move by itself.
    bool isFrozen = false;

protected:
    BaseCharacter() = default;
    void OnCreated() override;

private:
    void InitializeModules();
    void ConnectHealth();
};

/// A module that only characters can carry. It is reached through `owner`; `GetOwner` stays absent.
class CharacterEntityModule : public EntityModule {
public:
    /// Throws `ArgumentError` for an entity that is no character.
    void Initialize(Entity& entity) override;

    Ref<BaseCharacter> owner;
};

}  // namespace sw::KVT

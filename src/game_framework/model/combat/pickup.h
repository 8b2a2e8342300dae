#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/enum.h"
#include "base/json.h"
#include "game_framework/core/singletons.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/economy/currency.h"
#include "game_framework/model/resources/resource.h"

namespace sw {
class Image;
class RigidBody;
class Text;
}  // namespace sw

namespace sw::KVT {

class Item;
class UIItemDisplay;

/// A collectible thing in the world: a model, an interaction point that the player walks into, and its spawn data.
/// It is collected once and gives its content. Made by `PickupManager`, which sets the data; never pooled or saved.
class Pickup : public DynamicInteractionEntity {
public:
    enum class ExpiryMode { DESTROY = 0, GIVE_TO_PLAYER = 1, DO_NOTHING = 2 };
    using Action = std::function<void()>;
    using CharacterAction = std::function<void(Ref<BaseCharacter>)>;

    static void Describe(TypeBuilder<Pickup>& type);

    /// Flies to `target` in 1.5 s along an arc, with half a turn, and calls `callback` on arrival.
    virtual void PlayCollectAnimation(Ref<SceneObject> target, Action callback);
    virtual void TryToCollect(Ref<BaseCharacter> player);
    virtual void TryToCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition);
    /// Gives the content. A generic or item pickup then flies to `receivePosition` (else the player), raises
    /// `onPickupAnimationFinished` on arrival and removes itself.
    virtual void OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition = {});
    /// Puts `model` under `modelParent`, keeping its local pose, its scale multiplied.
    virtual void SetModel(Ref<SceneObject> newModel, float scale = 1);
    virtual void SetCollectible(bool collectible);
    virtual void SendToCharacter(Ref<BaseCharacter> character, Action callback = {});
    virtual void SendToCharacter(Ref<BaseCharacter> character, Ref<SceneObject> sendToPosition, Action callback = {});
    /// Gives the model a convex collider and the pickup a moving body, thrown out at random. Null when it already has
    /// one, or has no model. A layer below 0 is the debris layer.
    virtual Ref<RigidBody> AddPhysics(float randomForce = 1, float randomTorque = 1, int layer = -1);
    virtual Ref<RigidBody> AddPhysicsSphere(float radius, float randomForce = 1, float randomTorque = 1,
                                            int layer = -1);

    bool IsCollected() const { return isCollected; }
    bool IsCollectible() const { return isCollectible; }

    /// Must be set before the first collection or the start step, whichever comes first.
    Json data = Json::object();
    Event<> onInitialize;
    /// `PickupManager` replaces its handlers with the spawner's action.
    Event<Ref<BaseCharacter>> onPickup;
    Event<> onPickupAnimationFinished;
    Event<> onExpired;
    Ref<SceneObject> modelParent;
    bool hasPhysics = false;
    Ref<SceneObject> model;

protected:
    void OnStarted() override;
    void OnPlayerBeginInteract(Ref<BaseCharacter> player) override { TryToCollect(player); }

    /// Reads the spawn data once; the start step does, or the first collection when it comes sooner.
    void ReadDataOnce();
    virtual void ReadData() {}
    /// Marks it collected and tells the listeners.
    void Collected(Ref<BaseCharacter> player);
    /// The flight to `receivePosition` or the player, then `onPickupAnimationFinished`, then removal.
    void FlyAndRemove(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition);

    bool isCollected = false;
    bool isCollectible = true;

private:
    Ref<RigidBody> PrepareBody(float randomForce, float randomTorque);
    void OnExpiry(ExpiryMode mode);

    bool hasReadData = false;
};

SW_DESCRIBE_ENUM(Pickup::ExpiryMode, DESTROY, GIVE_TO_PLAYER, DO_NOTHING)

class PickupCurrency : public Pickup {
public:
    static void Describe(TypeBuilder<PickupCurrency>& type);

    /// Flies the money to the player's currencies; the pickup goes when the flight ends, or at once when none of the
    /// money was taken.
    void OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition = {}) override;
    void SetTextColor(Color color);

    Ref<Text> displayAmount;
    double amount = 0;
    CurrencyReference currency;
    bool showAmountOnPlayerPickup = false;

protected:
    void ReadData() override;
};

class PickupGeneric : public Pickup {
public:
    static void Describe(TypeBuilder<PickupGeneric>& type);

    Ref<Text> displayValue;

protected:
    void ReadData() override;
};

class PickupItem : public Pickup {
public:
    static void Describe(TypeBuilder<PickupItem>& type);

    /// With the collect effects and the item's name around the flight.
    void PlayCollectAnimation(Ref<SceneObject> target, Action callback) override;
    /// A player whose item inventory has no room for the item leaves it on the ground, collectible.
    void OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition = {}) override;

    Ref<UIItemDisplay> itemDisplay;
    std::shared_ptr<Item> item;

protected:
    void ReadData() override;
};

class PickupResource : public Pickup {
public:
    static void Describe(TypeBuilder<PickupResource>& type);

    /// Gives what the player's resource inventory takes; the rest stays on the ground, collectible.
    void OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition = {}) override;
    /// Its units fly through the inventory's own flight.
    void PlayCollectAnimation(Ref<SceneObject>, Action) override {}

    Ref<Image> displayIcon;
    Ref<Text> displayAmount;
    ResourceReference resource;
    double amount = 0;

protected:
    void ReadData() override;
};

/// Spawns the four kinds of pickup from its templates, with their spawn data. Found in the scene, never created.
class PickupManager : public SafeInstancedComponent<PickupManager> {
public:
    using ExpiryMode = Pickup::ExpiryMode;
    using CharacterAction = Pickup::CharacterAction;

    static void Describe(TypeBuilder<PickupManager>& type);

    static Ref<Pickup> SpawnGenericPickup(Ref<SceneObject> model, Vec3 position, CharacterAction onCollect,
                                          const std::string& displayValue = {}, float expiry = 0,
                                          ExpiryMode expiryMode = ExpiryMode::DESTROY);
    /// With the template's own model.
    static Ref<Pickup> SpawnGenericPickup(Vec3 position, CharacterAction onCollect,
                                          const std::string& displayValue = {}, float expiry = 0,
                                          ExpiryMode expiryMode = ExpiryMode::DESTROY);
    static Ref<PickupCurrency> SpawnCurrencyPickup(Vec3 position, const CurrencyReference& currency, double amount,
                                                   float expiry = 0, ExpiryMode expiryMode = ExpiryMode::DESTROY,
                                                   bool showAmountOnPlayerPickup = true);
    /// With the resource's main model.
    static Ref<Pickup> SpawnResourcePickup(Vec3 position, const ResourceReference& resource, int amount,
                                           bool showUI = false, float expiry = 0,
                                           ExpiryMode expiryMode = ExpiryMode::DESTROY);
    static Ref<Pickup> SpawnResourcePickup(Ref<SceneObject> model, Vec3 position, const ResourceReference& resource,
                                           int amount, bool showUI = false, float expiry = 0,
                                           ExpiryMode expiryMode = ExpiryMode::DESTROY);
    static Ref<Pickup> SpawnItemPickup(Vec3 position, std::shared_ptr<Item> item, float expiry = 0,
                                       ExpiryMode expiryMode = ExpiryMode::DESTROY);

    Ref<Pickup> templatePickupGeneric;
    Ref<Pickup> templatePickupCurrency;
    Ref<Pickup> templatePickupResource;
    Ref<Pickup> templatePickupItem;

protected:
    /// Copies `pickupTemplate` to `position` and gives the copy `data` and `onPickup`.
    virtual Ref<Pickup> SpawnPickup(Ref<Pickup> pickupTemplate, Vec3 position, Json spawnData,
                                    CharacterAction onPickup);

private:
    /// Throws `InvalidOperationError` without a manager in the scene.
    static PickupManager& Manager();
    static Json SpawnData(float expiry, ExpiryMode expiryMode);
};

}  // namespace sw::KVT

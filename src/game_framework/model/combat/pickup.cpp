/*
 * Carries a pickup from spawning to removal. `PickupManager` copies a template and places JSON in
 * it, `ReadData` of each kind turns that JSON into fields once, and `TryToCollect` or the expiry
 * timer leads to `OnCollect`. The spawners and the `ReadData` methods must agree on the key names,
 * since nothing else connects them. The base and generic kinds leave the reward to the listeners
 * of `onPickup`, while the currency, item and resource kinds put their content into the
 * character's inventory themselves. `isCollected` is shared by all paths and keeps a pickup from
 * being collected twice.
 */
#include "game_framework/model/combat/pickup.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/log/engine_log.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/stats/item.h"
#include "game_framework/model/stats/item_inventory.h"
#include "game_framework/model/stats/ui_item_display.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {
namespace {

constexpr float flightSeconds = 1.5f;
constexpr float flightHeight = 2;

// A negative layer stands for the debris layer from the settings; 0 is a valid layer and passes
// through.
int DebrisLayer(int layer) {
    return layer < 0 ? GameSettings::Instance()->layerDebris : layer;
}

// Goes through the whole subtree, so that nested parts of a model end up on the same layer as its
// root.
void SetLayerBelow(SceneObject& object, int layer) {
    object.layer = layer;
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child) SetLayerBelow(*child, layer);
    }
}

}  // namespace

void Pickup::Describe(TypeBuilder<Pickup>& type) {
    type.Base<DynamicInteractionEntity>();
    type.Field("onInitialize", &Pickup::onInitialize);
    type.Field("onPickup", &Pickup::onPickup);
    type.Field("onPickupAnimationFinished", &Pickup::onPickupAnimationFinished);
    type.Field("onExpired", &Pickup::onExpired);
    type.Field("modelParent", &Pickup::modelParent);
    type.Field("hasPhysics", &Pickup::hasPhysics);
    type.Field("model", &Pickup::model);
}

void Pickup::OnStarted() {
    DynamicInteractionEntity::OnStarted();
    // `SpawnData` leaves this key out for an expiry of 0 or less, so without it no timer is
    // started and the pickup stays until collected.
    if (data.contains("expiry")) {
        const auto mode = static_cast<ExpiryMode>(data.value("expiryMode", 0));
        const float delay = data["expiry"].get<float>();
        CInvoker::InvokeDelayed(WhileAlive(this, [this, mode] { OnExpiry(mode); }), delay);
    }
    // Raised before the data is read here: a listener can look at `data`, but the fields that
    // `ReadData` fills may still hold their defaults.
    onInitialize.Raise();
    ReadDataOnce();
}

// Reached from `OnStarted` and from `TryToCollect`, whichever comes first, because a pickup can be
// sent to a character before it has started. The flag is set before reading, so data that cannot
// be read is reported once and not tried again; fields assigned before the exception keep their
// values.
void Pickup::ReadDataOnce() {
    if (hasReadData) return;
    hasReadData = true;
    try {
        ReadData();
    } catch (const std::exception& error) {
        EngineLog::Error(Format("The pickup '{0}' cannot read its data: {1}", Object().name, error.what()));
    }
}

void Pickup::OnExpiry(ExpiryMode mode) {
    // Collecting does not cancel the timer, so it can still fire during the flight. Without this
    // test the reward would be given a second time or the flight cut short.
    if (isCollected) return;
    onExpired.Raise();
    switch (mode) {
        case ExpiryMode::GIVE_TO_PLAYER:
            // Goes straight to `OnCollect`, past the test of `isCollectible`, so a pickup that is
            // switched off is given as well. When there is no local player nothing is handed over
            // and the pickup stays.
            if (const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer) OnCollect(player);
            break;
        case ExpiryMode::DESTROY: Object().Destroy(); break;
        case ExpiryMode::DO_NOTHING: break;
    }
}

void Pickup::TryToCollect(Ref<BaseCharacter> player) {
    TryToCollect(std::move(player), {});
}

void Pickup::TryToCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition) {
    if (!isCollectible || isCollected || !player) return;
    ReadDataOnce();
    OnCollect(std::move(player), std::move(receivePosition));
}

void Pickup::OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition) {
    Collected(player);
    FlyAndRemove(player, receivePosition);
}

void Pickup::Collected(Ref<BaseCharacter> player) {
    // Set before the event, so that a listener which tries to collect the same pickup again is
    // turned away.
    isCollected = true;
    onPickup.Raise(player);
}

// An explicit receive position wins over the character's own object. With neither of them the
// target stays null and is passed on like that.
void Pickup::FlyAndRemove(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition) {
    Ref<SceneObject> target = receivePosition;
    if (!target && player) target = &player->Object();
    // Closed before the flight starts, so that nobody begins an interaction with a pickup that is
    // already on its way.
    if (interactionPoint) interactionPoint->SetInteractible(false);
    PlayCollectAnimation(target, WhileAlive(this, [this] {
                             // The event comes before the removal, so that callbacks given to
                             // `SendToCharacter` still find the pickup in place.
                             onPickupAnimationFinished.Raise();
                             Object().Destroy();
                         }));
}

void Pickup::PlayCollectAnimation(Ref<SceneObject> target, Action callback) {
    // Multiplied on the right, the half turn is about the pickup's own up axis, not the world's.
    const Quat turned = Object().Rotation() * AngleAxis(180, Axis::up);
    SimpleAnimation::AnimatePositionRotationHeightCurve(flightSeconds, &Object(), target, turned, flightHeight,
                                                        std::move(callback), TimeStep::SMOOTH);
}

// `scale` multiplies the scale that the model already has: a model at 0.5 with a `scale` of 2 ends
// at 1. Its local placement is kept, so it moves along to the new parent instead of staying where
// it was in the world. A null model just clears the field.
void Pickup::SetModel(Ref<SceneObject> newModel, float scale) {
    model = newModel;
    if (!model) return;
    model->SetParent(modelParent ? modelParent : Ref<SceneObject>(&Object()), Keep::Local);
    model->SetLocalScale(model->LocalScale() * scale);
}

// Keeps two gates in step: the flag turns away direct calls of `TryToCollect`, the point stops
// interactions from beginning.
void Pickup::SetCollectible(bool collectible) {
    isCollectible = collectible;
    if (interactionPoint) interactionPoint->SetInteractible(collectible);
}

void Pickup::SendToCharacter(Ref<BaseCharacter> character, Action callback) {
    SendToCharacter(std::move(character), {}, std::move(callback));
}

void Pickup::SendToCharacter(Ref<BaseCharacter> character, Ref<SceneObject> sendToPosition, Action callback) {
    // Subscribed before collecting starts, so that it is in place by the time the flight reports
    // its end.
    if (callback) onPickupAnimationFinished.Subscribe(this, std::move(callback));
    // `TryToCollect` would turn away a pickup that is switched off, so it is switched on first.
    // One that is already collected is still refused.
    SetCollectible(true);
    TryToCollect(std::move(character), std::move(sendToPosition));
}

// `hasPhysics` is shared with `AddPhysicsSphere`, so a pickup gets one of the two shapes at most.
// The result is null when physics is already there or no model is set; in the second case the flag
// stays false and a later call can succeed.
Ref<RigidBody> Pickup::AddPhysics(float randomForce, float randomTorque, int layer) {
    if (hasPhysics) return nullptr;
    if (!model) {
        EngineLog::Error("Can't add mesh collider physics to the pickup since there is no model set");
        return nullptr;
    }
    SetLayerBelow(*model, DebrisLayer(layer));
    // The collider goes on the model, the body on the pickup's own object, so that the whole
    // pickup moves and not the model alone.
    model->AddComponent<ConvexCollider>();
    const Ref<RigidBody> body = PrepareBody(randomForce, randomTorque);
    hasPhysics = true;
    return body;
}

// Needs no model, since the sphere sits on a child object made for it and centred on the pickup.
Ref<RigidBody> Pickup::AddPhysicsSphere(float radius, float randomForce, float randomTorque, int layer) {
    if (hasPhysics) return nullptr;
    const Ref<SceneObject> holder = SceneObject::Create("Collider", &Object());
    holder->SetLocalPosition({});
    holder->SetLocalRotation(Quat(1, 0, 0, 0));
    holder->layer = DebrisLayer(layer);
    const Ref<SphereCollider> sphere =
        holder->AddComponent<SphereCollider>([&](SphereCollider& collider) { collider.radius = radius; });
    const Ref<RigidBody> body = PrepareBody(randomForce, randomTorque);
    // Takes height 0 as the ground. A sphere of radius 0.5 centred at 0.2 would reach down to
    // -0.3, so the pickup is raised by 0.5 and the centre comes to 0.7.
    if (sphere->WorldCenter().y < radius) Object().SetPosition(Object().Position() + Axis::up * radius);
    hasPhysics = true;
    return body;
}

Ref<RigidBody> Pickup::PrepareBody(float randomForce, float randomTorque) {
    Ref<RigidBody> body = Object().GetComponent<RigidBody>();
    if (!body) body = Object().AddComponent<RigidBody>();
    // A body that is reused may be kinematic, and a kinematic body does not respond to forces.
    body->isKinematic = false;
    if (randomForce > 0) {
        const Vec3 direction = Random::OnUnitSphere();
        // The height is dropped and the rest normalised, so the sideways speed does not depend on
        // how steep the random direction was. A `randomForce` of 2 gives 4 to 6 sideways and 9 to
        // 12 upwards. The change is added to the velocity directly, so mass plays no part.
        Vec3 change = Normalized(Vec3(direction.x, 0, direction.z)) * (Random::Range(2.0f, 3.0f) * randomForce);
        change.y = Random::Range(4.5f, 6.0f) * randomForce;
        body->velocity += change;
    }
    // Tested against 0 and not for being positive: the axis is random, so a negative factor gives
    // the same spread.
    if (randomTorque != 0) body->AddTorque(Random::OnUnitSphere() * (Random::Range(2.0f, 3.0f) * randomTorque));
    return body;
}

void PickupCurrency::Describe(TypeBuilder<PickupCurrency>& type) {
    type.Base<Pickup>();
    type.Field("displayAmount", &PickupCurrency::displayAmount);
    type.Field("amount", &PickupCurrency::amount);
    type.Field("currency", &PickupCurrency::currency);
    type.Field("showAmountOnPlayerPickup", &PickupCurrency::showAmountOnPlayerPickup);
}

// Each missing key has a fallback, so a pickup without data is worth 0 and shows no floating text.
void PickupCurrency::ReadData() {
    showAmountOnPlayerPickup = data.value("showAmountOnPlayerPickup", false);
    amount = data.value("amount", 0.0);
    currency = CurrencyReference(data.value("currency", std::string()));
    if (displayAmount) displayAmount->SetText(currency.Format(amount));
}

void PickupCurrency::OnCollect(Ref<BaseCharacter> player, Ref<SceneObject>) {
    Object().SetActive(false);
    // Set by hand instead of through `Collected`, because here the event has to wait until the
    // wallet has answered.
    isCollected = true;
    const Ref<EntityCurrencyInventory> wallet = player ? player->currencies : nullptr;
    // A missing player or wallet also gives 0, and so ends in the same removal as a refusal.
    // Otherwise the object stays, hidden, until the callback has used its fields for the text and
    // destroys it.
    const double taken =
        wallet ? wallet->AddAmount(currency, amount, &Object(), false,
                                   WhileAlive(this,
                                              [this, player] {
                                                  if (showAmountOnPlayerPickup && player) {
                                                      BaseFXManager::MakeFloatingText(player->PositionAboveCharacter(),
                                                                                      currency, amount);
                                                  }
                                                  Object().Destroy();
                                              }),
                                   {}, false)
               : 0;
    // Raised in either case, even when the wallet accepted nothing.
    onPickup.Raise(player);
    // No flight starts for money that was refused, so nothing would ever remove the hidden pickup.
    if (taken <= 0) Object().Destroy();
}

void PickupCurrency::SetTextColor(Color color) {
    if (displayAmount) displayAmount->color = color;
}

void PickupGeneric::Describe(TypeBuilder<PickupGeneric>& type) {
    type.Base<Pickup>();
    type.Field("displayValue", &PickupGeneric::displayValue);
}

void PickupGeneric::ReadData() {
    // The spawner writes `value` for non-empty text alone; without it the template's own text
    // stays.
    if (data.contains("value") && displayValue) displayValue->SetText(data["value"].get<std::string>());
}

void PickupItem::Describe(TypeBuilder<PickupItem>& type) {
    type.Base<Pickup>();
    type.Field("itemDisplay", &PickupItem::itemDisplay);
}

void PickupItem::ReadData() {
    // The type yields a fresh instance, and the saved state is then laid over it. That state is
    // JSON text held in a JSON string, hence the second parse.
    item = ItemDatabase::CreateInstance(data.value("item", std::string()));
    if (data.contains("data")) item->DeserializeJSON(Json::parse(data["data"].get<std::string>()));
    if (itemDisplay) itemDisplay->Refresh(item);
}

void PickupItem::OnCollect(Ref<BaseCharacter> player, Ref<SceneObject> receivePosition) {
    if (!item || !player || !player->itemInventory) return;
    // The manager's action adds the very item that the data describes.
    if (!player->itemInventory->AddItem(item, -1)) return;
    const Ref<BaseCharacter> taker = player;
    isCollected = true;
    onPickup.Raise(taker);
    FlyAndRemove(taker, receivePosition);
}

void PickupItem::PlayCollectAnimation(Ref<SceneObject> target, Action callback) {
    const Vec3 here = Object().Position();
    BaseFXManager::MakeCollectStartEffect(here);
    if (item) BaseFXManager::MakeFloatingText(here + Axis::up * 1.5f, item->DisplayName(), Color{0, 1, 0, 1});
    Pickup::PlayCollectAnimation(std::move(target), [this, callback = std::move(callback)] {
        // Read before the callback runs, because the one that `FlyAndRemove` passes destroys this
        // object.
        const Vec3 arrival = Object().Position();
        if (callback) callback();
        BaseFXManager::MakeCollectEndEffect(arrival);
    });
}

void PickupResource::Describe(TypeBuilder<PickupResource>& type) {
    type.Base<Pickup>();
    type.Field("displayIcon", &PickupResource::displayIcon);
    type.Field("displayAmount", &PickupResource::displayAmount);
    type.Field("resource", &PickupResource::resource);
    type.Field("amount", &PickupResource::amount);
}

void PickupResource::ReadData() {
    resource = ResourceReference(data.value("resource", std::string()));
    amount = data.value("amount", 0);
    if (data.value("showUI", false)) {
        if (displayIcon) displayIcon->SetSprite(resource.Data()->icon);
        if (displayAmount) displayAmount->SetText("x " + CurrencyUtil::Format(amount, 2));
    } else if (displayAmount && displayAmount->Object().Parent()) {
        // Switches off the text's parent and not just the text, so whatever else sits below that
        // parent disappears with it.
        displayAmount->Object().Parent()->SetActive(false);
    }
}

void PickupResource::OnCollect(Ref<BaseCharacter> player, Ref<SceneObject>) {
    const Ref<EntityResourceInventory> pack = player ? player->resourceInventory : nullptr;
    if (!pack) return;
    // Asks how much would fit before anything changes, because a pile can be taken in parts. With
    // 10 in the pile and room for 4, `fits` is 4, 6 remain, `taken` is false, and the pickup stays
    // visible for another attempt.
    const double fits = pack->VirtualAdd(resource, amount, false);
    if (fits <= 0) return;
    // Reduced before the transfer starts, so an attempt made while the first part is still flying
    // counts just what is left.
    amount -= fits;
    const bool taken = amount <= 0;
    if (taken) {
        Object().SetActive(false);
        Collected(player);
    }
    pack->AddAmount(resource, fits, &Object(), true,
                    WhileAlive(this,
                               [this, taken] {
                                   // Each transfer carries its own copy of `taken`, so a partial
                                   // one that lands leaves the pickup alone; the one that emptied
                                   // the pile removes it.
                                   if (taken) Object().Destroy();
                               }),
                    {}, false);
}

void PickupManager::Describe(TypeBuilder<PickupManager>& type) {
    type.Base<Component>();
    type.Field("templatePickupGeneric", &PickupManager::templatePickupGeneric);
    type.Field("templatePickupCurrency", &PickupManager::templatePickupCurrency);
    type.Field("templatePickupResource", &PickupManager::templatePickupResource);
    type.Field("templatePickupItem", &PickupManager::templatePickupItem);
}

// Gives the static spawners either a usable manager or an exception with a readable message, so
// they need no null check of their own.
PickupManager& PickupManager::Manager() {
    const Ref<PickupManager> manager = Instance();
    if (!manager) throw InvalidOperationError("Pickups are spawned by a PickupManager, and the scene has none.");
    return *manager;
}

Json PickupManager::SpawnData(float expiry, ExpiryMode expiryMode) {
    Json spawnData = Json::object();
    if (expiry > 0) spawnData["expiry"] = expiry;
    // Stored as a number and cast back in `OnStarted`, so the numeric values of `ExpiryMode` are
    // part of the data's format.
    spawnData["expiryMode"] = static_cast<int>(expiryMode);
    return spawnData;
}

Ref<Pickup> PickupManager::SpawnPickup(Ref<Pickup> pickupTemplate, Vec3 position, Json spawnData,
                                       CharacterAction onPickup) {
    if (!pickupTemplate) throw InvalidOperationError("The PickupManager has no template for this kind of pickup.");
    // The copy is filled from inside `Copy`, so position, data and listener are in place by the
    // time it returns.
    const Ref<SceneObject> copy = pickupTemplate->Object().Copy({}, [&](SceneObject& made) {
        made.SetActive(true);
        made.SetPosition(position);
        // Inactive objects are included in the search, so a pickup on a switched-off child is
        // found as well.
        const Ref<Pickup> pickup = made.GetComponentInChildren<Pickup>(Inactive::Include);
        if (!pickup) return;
        pickup->data = std::move(spawnData);
        // Drops the listeners that came with the template, so the copy answers to the given
        // callback alone.
        pickup->onPickup.Clear();
        if (onPickup) pickup->onPickup.Subscribe(pickup, std::move(onPickup));
    });
    return copy->GetComponentInChildren<Pickup>(Inactive::Include);
}

Ref<Pickup> PickupManager::SpawnGenericPickup(Ref<SceneObject> model, Vec3 position, CharacterAction onCollect,
                                              const std::string& displayValue, float expiry, ExpiryMode expiryMode) {
    const Ref<Pickup> pickup = SpawnGenericPickup(position, std::move(onCollect), displayValue, expiry, expiryMode);
    pickup->SetModel(model, 1);
    return pickup;
}

Ref<Pickup> PickupManager::SpawnGenericPickup(Vec3 position, CharacterAction onCollect, const std::string& displayValue,
                                              float expiry, ExpiryMode expiryMode) {
    Json spawnData = SpawnData(expiry, expiryMode);
    if (!displayValue.empty()) spawnData["value"] = displayValue;
    PickupManager& manager = Manager();
    return manager.SpawnPickup(manager.templatePickupGeneric, position, std::move(spawnData), std::move(onCollect));
}

Ref<PickupCurrency> PickupManager::SpawnCurrencyPickup(Vec3 position, const CurrencyReference& currency, double amount,
                                                       float expiry, ExpiryMode expiryMode,
                                                       bool showAmountOnPlayerPickup) {
    Json spawnData = SpawnData(expiry, expiryMode);
    spawnData["currency"] = currency.type;
    spawnData["amount"] = amount;
    spawnData["showAmountOnPlayerPickup"] = showAmountOnPlayerPickup;
    PickupManager& manager = Manager();
    const Ref<Pickup> pickup = manager.SpawnPickup(manager.templatePickupCurrency, position, std::move(spawnData), {});
    const std::shared_ptr<Currency> definition = currency.Data();
    // The definition's model is copied because `SetModel` reparents and rescales what it gets; the
    // shared one must stay as it is. Without a definition or a world model the template keeps its
    // own look.
    if (definition && definition->worldModel) pickup->SetModel(definition->worldModel->Copy(), 1);
    return pickup->Object().GetComponent<PickupCurrency>();
}

Ref<Pickup> PickupManager::SpawnResourcePickup(Vec3 position, const ResourceReference& resource, int amount,
                                               bool showUI, float expiry, ExpiryMode expiryMode) {
    return SpawnResourcePickup(ResourceUtility::SpawnResourceMainModel(resource), position, resource, amount, showUI,
                               expiry, expiryMode);
}

// Takes over the caller's model, which becomes a child of the pickup. The overload above differs
// just in spawning the model from the resource.
Ref<Pickup> PickupManager::SpawnResourcePickup(Ref<SceneObject> model, Vec3 position, const ResourceReference& resource,
                                               int amount, bool showUI, float expiry, ExpiryMode expiryMode) {
    Json spawnData = SpawnData(expiry, expiryMode);
    spawnData["amount"] = amount;
    spawnData["resource"] = resource.type;
    spawnData["showUI"] = showUI;
    PickupManager& manager = Manager();
    const Ref<Pickup> pickup = manager.SpawnPickup(manager.templatePickupResource, position, std::move(spawnData), {});
    pickup->SetModel(model, 1);
    return pickup;
}

Ref<Pickup> PickupManager::SpawnItemPickup(Vec3 position, std::shared_ptr<Item> item, float expiry,
                                           ExpiryMode expiryMode) {
    if (!item) throw ArgumentError("An item pickup needs an item.");
    Json spawnData = SpawnData(expiry, expiryMode);
    spawnData["item"] = item->type;
    // The item travels as its type and its serialised state, not as a pointer. The pickup builds
    // an instance of its own from them, so later changes to `item` do not reach it.
    spawnData["data"] = item->SerializeJSON().dump();
    PickupManager& manager = Manager();
    const Ref<Pickup> pickup = manager.SpawnPickup(manager.templatePickupItem, position, std::move(spawnData), {});
    // The item kind adds its item itself, and only when the inventory has room: see `PickupItem::OnCollect`.
    return pickup;
}

}  // namespace sw::KVT

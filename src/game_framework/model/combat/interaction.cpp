/*
 * Decides when an object in a trigger starts and stops interacting, and reports it through events.
 * Collider callbacks look up the owning component, and separate lists record an owner's colliders,
 * the objects in the area and the objects interacting. An object can therefore stand in the area
 * without interacting, and `SetInteractible` can begin the interaction later. Begins that come too
 * early wait in `delayedCalls` until `OnFrame` replays them. `DynamicInteractionEntity` subscribes
 * its own methods to the events of one such point.
 */
#include "game_framework/model/combat/interaction.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {
namespace {

/// The first component of one of `types` on the collider's object or its nearest parent.
Ref<Component> OwnerOf(const Collider& collider, const Type& type) {
    for (const SceneObject* at = &collider.Object(); at; at = at->Parent().Get()) {
        for (const Ref<Component>& component : at->Components()) {
            if (component && component->GetType().Is(type)) return component;
        }
    }
    return nullptr;
}

// A missing owner gives an empty reference, so callers may ask for the object before they test the
// owner.
Ref<SceneObject> ObjectOf(const Ref<Component>& owner) {
    return owner ? Ref<SceneObject>(&owner->Object()) : Ref<SceneObject>();
}

}  // namespace

void BaseInteraction::Describe(TypeBuilder<BaseInteraction>& type) {
    type.Base<Component>();
    type.Field("interactionAvailableDisplay", &BaseInteraction::interactionAvailableDisplay);
    type.Field("showDebugMessages", &BaseInteraction::showDebugMessages);
    type.Field("isInteractible", &BaseInteraction::isInteractible);
    type.Field("onBeginInteract", &BaseInteraction::onBeginInteract);
    type.Field("onFinishInteract", &BaseInteraction::onFinishInteract);
    type.Field("onSceneObjectBeginInteract", &BaseInteraction::onSceneObjectBeginInteract);
    type.Field("onSceneObjectFinishInteract", &BaseInteraction::onSceneObjectFinishInteract);
    type.Field("onCharacterBeginInteract", &BaseInteraction::onCharacterBeginInteract);
    type.Field("onCharacterFinishInteract", &BaseInteraction::onCharacterFinishInteract);
    type.Action("SetInteractible", &BaseInteraction::SetInteractible);
    type.Action("ClearOneTimeEvents", &BaseInteraction::ClearOneTimeEvents);
}

// Looks upwards from the object, so a child of a player qualifies too, as long as that player is
// not frozen.
bool BaseInteraction::CanInteract(Ref<SceneObject> object) const {
    if (!object) return false;
    const Ref<BasePlayerCharacter> player = object->GetComponentInParent<BasePlayerCharacter>();
    return player && !player->isFrozen;
}

void BaseInteraction::CancelInteraction(Ref<SceneObject> object) {
    // The test keeps the events paired: an object that never began, or has already finished,
    // raises no second finish.
    if (IsInteracting(object)) RaiseFinishInteraction(object);
}

void BaseInteraction::SetInteractible(bool interactible) {
    // Set before the cancelling below, so handlers of the finish events already see the new state.
    isInteractible = interactible;
    OnInteractibilityChanged();
    if (!isInteractible && !interactingObjects.empty()) CancelAllInteractingObjects();
}

std::span<const Type* const> BaseInteraction::AllowedComponents() const {
    // Static because the returned span only points at the array, which has to outlive the call.
    static const std::array<const Type*, 1> players{&TypeOf<BasePlayerCharacter>()};
    return players;
}

void BaseInteraction::ClearOneTimeEvents() {
    oneTimeEvents.clear();
    oneTimeObjectEvents.clear();
}

// The object must be set, since its character is looked up without a test. Listeners run from the
// specific to the general: character, scene object, plain event, and then the one-time callbacks.
void BaseInteraction::RaiseBeginInteraction(Ref<SceneObject> object) {
    DebugLog("Player Begin Interaction @ {0}", Object().name);
    // Listed before the events go out, so that a handler can already cancel this interaction and
    // `CancelInteraction` will find it.
    interactingObjects.push_back(object);
    // Only the object itself is searched, not its parents. Without a character there, the other
    // events are still raised.
    if (const Ref<BaseCharacter> character = object->GetComponent<BaseCharacter>()) {
        onCharacterBeginInteract.Raise(character);
    }
    onSceneObjectBeginInteract.Raise(object);
    onBeginInteract.Raise();
    // Taken out first: a callback may add the callbacks of the next begin.
    for (const Interaction& callback : std::exchange(oneTimeEvents, {})) callback();
    for (const SceneObjectInteraction& callback : std::exchange(oneTimeObjectEvents, {})) callback(object);
}

void BaseInteraction::RaiseFinishInteraction(Ref<SceneObject> object) {
    DebugLog("Player Finish Interaction @ {0}", Object().name);
    // Taken off the list before the events, so a handler that cancels the same object again finds
    // nothing and does not recurse.
    std::erase(interactingObjects, object);
    // The object may have been destroyed while interacting; the events below are raised even then,
    // with an empty reference.
    if (object) {
        if (const Ref<BaseCharacter> character = object->GetComponent<BaseCharacter>()) {
            onCharacterFinishInteract.Raise(character);
        }
    }
    onSceneObjectFinishInteract.Raise(object);
    onFinishInteract.Raise();
}

void BaseInteraction::OnInteractibilityChanged() {
    if (interactionAvailableDisplay) interactionAvailableDisplay->SetActive(isInteractible);
}

void BaseInteraction::CancelAllInteractingObjects() {
    // Works on a copy, because each finish erases from `interactingObjects` and would upset a loop
    // over it.
    const std::vector<Ref<SceneObject>> interacting = interactingObjects;
    for (const Ref<SceneObject>& object : interacting) CancelInteraction(object);
    interactingObjects.clear();
}

bool BaseInteraction::IsInteracting(const Ref<SceneObject>& object) const {
    return std::ranges::find(interactingObjects, object) != interactingObjects.end();
}

void EnterInteraction::Describe(TypeBuilder<EnterInteraction>& type) {
    type.Base<BaseInteraction>();
}

Ref<EnterInteraction> EnterInteraction::Create(Vec3 position, float radius, CharacterAction onPlayerBeginInteract,
                                               CharacterAction onPlayerFinishInteract) {
    const Ref<SceneObject> object = SceneObject::Create("EnterInteraction");
    // Needs the game settings to exist, as the layer is read from them directly.
    object->layer = GameSettings::Instance()->layerWorld;
    object->SetPosition(position);
    const Ref<EnterInteraction> point = object->AddComponent<EnterInteraction>();
    object->AddComponent<SphereCollider>([&](SphereCollider& sphere) {
        sphere.isTrigger = true;
        sphere.radius = radius;
    });
    // Kinematic, so that gravity and impacts leave the point where it was placed.
    object->AddComponent<RigidBody>([](RigidBody& body) { body.isKinematic = true; });
    if (onPlayerBeginInteract) point->onCharacterBeginInteract.Subscribe(point, std::move(onPlayerBeginInteract));
    if (onPlayerFinishInteract) point->onCharacterFinishInteract.Subscribe(point, std::move(onPlayerFinishInteract));
    return point;
}

// Forgets the presence in the area as well. After a plain `CancelInteraction` the object would
// stay listed, and the next `SetInteractible(true)` would begin with it again.
void EnterInteraction::CancelInteractionCompletely(Ref<SceneObject> object) {
    CancelInteraction(object);
    std::erase(objectsInArea, object);
}

void EnterInteraction::SetInteractible(bool interactible) {
    BaseInteraction::SetInteractible(interactible);
    if (!interactible) return;
    // Objects that are gone or frozen by now are dropped, not just passed over: they count as
    // inside again only after another enter.
    std::erase_if(objectsInArea, [this](const Ref<SceneObject>& object) { return !CanInteract(object); });
    // A copy again, since a begin handler may take objects out of the area, for example with
    // `CancelInteractionCompletely`.
    const std::vector<Ref<SceneObject>> inside = objectsInArea;
    for (const Ref<SceneObject>& object : inside) {
        // Makes a repeated call with true harmless to those already interacting: they get no
        // second begin.
        if (!IsInteracting(object)) RaiseBeginInteraction(object);
    }
}

void EnterInteraction::OnFrame() {
    // The first two calls only count. From the third on, waiting enters are replayed and new ones
    // begin at once.
    if (frames < 2) {
        ++frames;
        return;
    }
    if (delayedCalls.empty()) return;
    // Emptied before the replay, because a begin handler may lead to `OnColliderExit`, which
    // erases from this list.
    for (const DelayedCall& call : std::exchange(delayedCalls, {})) {
        // A collider destroyed while it waited is passed over.
        if (call.other) OnColliderEnter(call.other);
    }
}

// Also called by `OnFrame` for the enters that waited, so each step has to bear a second run with
// the same collider: registering and entering the area both check for an existing entry.
void EnterInteraction::OnColliderEnter(Ref<Collider> other) {
    if (!other) return;
    for (const Type* type : AllowedComponents()) {
        const Ref<Component> owner = OwnerOf(*other, *type);
        const Ref<SceneObject> object = ObjectOf(owner);
        // Comes before every early return that follows, so that `OnColliderExit` can tell when the
        // owner's last collider has left, even if no interaction was possible.
        RegisterCollider(owner, other);
        if (owner) DebugLog("{0} entered the trigger", other->Object().name);
        // Noted even while the point is not interactible; this is how `SetInteractible(true)`
        // later finds who is already standing inside.
        if (owner && !IsInArea(object) && CanInteract(object)) OnObjectEnterArea(object);
        if (!isInteractible) {
            DebugLog("not interactible - aborting interaction begin");
            return;
        }
        // A further collider of a player who already interacts ends here, so a body of several
        // colliders begins once.
        if (!owner || IsInteracting(object)) continue;
        if (!CanInteract(object)) return;
        if (frames < 2) {
            // One waiting call for each owner is enough, whichever of its colliders came first.
            const bool waiting =
                std::ranges::any_of(delayedCalls, [&](const DelayedCall& call) { return call.item == owner; });
            if (!waiting) delayedCalls.push_back({owner, other});
            return;
        }
        RaiseBeginInteraction(object);
    }
}

void EnterInteraction::OnColliderExit(Ref<Collider> other) {
    if (!other) return;
    for (const Type* type : AllowedComponents()) {
        const Ref<Component> owner = OwnerOf(*other, *type);
        const Ref<SceneObject> object = ObjectOf(owner);
        UnregisterCollider(owner, other);
        if (owner) {
            DebugLog("{0} exited the trigger (interacting players contains us = {1})", other->Object().name,
                     IsInteracting(object));
        }
        // The interaction lasts as long as one collider is inside: of two, the first to leave
        // changes nothing and the second leads to the finish.
        if (!owner || HasCollidersInside(owner)) continue;
        // An enter that waits for the third frame would otherwise begin an interaction that never ends.
        std::erase_if(delayedCalls, [&](const DelayedCall& call) { return call.item == owner; });
        // Finishes before leaving the area, so finish handlers still find the object listed. The
        // area is checked afterwards, as such a handler may have removed it already.
        if (IsInteracting(object)) RaiseFinishInteraction(object);
        if (IsInArea(object)) OnObjectExitArea(object);
    }
}

void EnterInteraction::OnObjectEnterArea(Ref<SceneObject> object) {
    DebugLog("Player Entered Area @ {0}", Object().name);
    objectsInArea.push_back(object);
}

void EnterInteraction::OnObjectExitArea(Ref<SceneObject> object) {
    DebugLog("Player Exited Area @ {0}", Object().name);
    std::erase(objectsInArea, object);
}

void EnterInteraction::RegisterCollider(const Ref<Component>& owner, const Ref<Collider>& collider) {
    if (!owner) return;
    auto entry = std::ranges::find(collidersInArea, owner, &CollidersOf::owner);
    // The iterator is taken from the insert, because growing the vector invalidates earlier ones.
    if (entry == collidersInArea.end()) entry = collidersInArea.insert(collidersInArea.end(), {owner, {}});
    if (std::ranges::find(entry->colliders, collider) == entry->colliders.end()) entry->colliders.push_back(collider);
}

// Returns whether the collider was registered. An owner's entry stays even with no colliders left,
// and is used again at the next enter.
bool EnterInteraction::UnregisterCollider(const Ref<Component>& owner, const Ref<Collider>& collider) {
    if (!owner) return false;
    const auto entry = std::ranges::find(collidersInArea, owner, &CollidersOf::owner);
    if (entry == collidersInArea.end()) return false;
    return std::erase(entry->colliders, collider) > 0;
}

bool EnterInteraction::HasCollidersInside(const Ref<Component>& owner) const {
    const auto entry = std::ranges::find(collidersInArea, owner, &CollidersOf::owner);
    // A collider destroyed inside leaves without a word, so only live ones count.
    return entry != collidersInArea.end() &&
           std::ranges::any_of(entry->colliders, [](const Ref<Collider>& collider) { return bool(collider); });
}

bool EnterInteraction::IsInArea(const Ref<SceneObject>& object) const {
    return std::ranges::find(objectsInArea, object) != objectsInArea.end();
}

void DynamicInteractionEntity::Describe(TypeBuilder<DynamicInteractionEntity>& type) {
    type.Base<Entity>();
    type.Field("interactionPoint", &DynamicInteractionEntity::interactionPoint);
}

// Without a point it logs an error and subscribes to nothing, so none of the handlers here will
// run.
void DynamicInteractionEntity::OnStarted() {
    if (!interactionPoint) {
        EngineLog::Error("'" + Object().name + "' does not have a playerInteraction set!");
        return;
    }
    BaseInteraction& point = *interactionPoint;
    // The order of these subscriptions does not set the order of the calls.
    // `RaiseBeginInteraction` and `RaiseFinishInteraction` do: player, scene object, then the
    // plain event.
    point.onCharacterBeginInteract.Subscribe(this, &DynamicInteractionEntity::OnPlayerBeginInteract);
    point.onCharacterFinishInteract.Subscribe(this, &DynamicInteractionEntity::OnPlayerFinishInteract);
    point.onSceneObjectBeginInteract.Subscribe(this, &DynamicInteractionEntity::OnSceneObjectBeginInteract);
    point.onSceneObjectFinishInteract.Subscribe(this, &DynamicInteractionEntity::OnSceneObjectFinishInteract);
    point.onBeginInteract.Subscribe(this, &DynamicInteractionEntity::OnBeginInteract);
    point.onFinishInteract.Subscribe(this, &DynamicInteractionEntity::OnFinishInteract);
}

void DynamicInteractionEditorEvents::Describe(TypeBuilder<DynamicInteractionEditorEvents>& type) {
    // `interactionPoint` comes with the base, so only the fields added here are listed.
    type.Base<DynamicInteractionEntity>();
    type.Field("exposeEvents", &DynamicInteractionEditorEvents::exposeEvents);
    type.Field("onBeginInteractPlayer", &DynamicInteractionEditorEvents::onBeginInteractPlayer);
    type.Field("onFinishInteractPlayer", &DynamicInteractionEditorEvents::onFinishInteractPlayer);
    type.Field("onBeginInteractSceneObject", &DynamicInteractionEditorEvents::onBeginInteractSceneObject);
    type.Field("onFinishInteractSceneObject", &DynamicInteractionEditorEvents::onFinishInteractSceneObject);
    type.Field("onBeginInteract", &DynamicInteractionEditorEvents::onBeginInteract);
    type.Field("onFinishInteract", &DynamicInteractionEditorEvents::onFinishInteract);
}

}  // namespace sw::KVT

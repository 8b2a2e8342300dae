#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/enum.h"
#include "base/event.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/physics/collider.h"
#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

class BaseCharacter;

/// A place in the world that notices players walking in and out.
class IGenericInteraction {
public:
    using Interaction = std::function<void()>;
    using CharacterInteraction = std::function<void(Ref<BaseCharacter>)>;
    using SceneObjectInteraction = std::function<void(Ref<SceneObject>)>;

    virtual ~IGenericInteraction() = default;

    virtual const std::vector<Ref<SceneObject>>& InteractingObjects() const = 0;
    virtual bool CanInteract(Ref<SceneObject> object) const = 0;
    virtual void CancelInteraction(Ref<SceneObject> object) = 0;
    virtual void SetInteractible(bool interactible = true) = 0;
    virtual bool GetInteractible() const = 0;

    /// The `T` of each interacting object that has one, in the order in which they began.
    template <class T>
    std::vector<Ref<T>> GetInteractingObjectsOfType() const {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& object : InteractingObjects()) {
            if (!object) continue;
            if (Ref<T> component = object->GetComponent<T>()) found.push_back(std::move(component));
        }
        return found;
    }
};

/// An interaction begins when an admitted player enters, or when the point becomes interactible while one stands
/// inside; it finishes when the player's last collider leaves, when the point stops being interactible, when the
/// component is disabled, or on `CancelInteraction`. What happens in between is the subclasses' affair.
class BaseInteraction : public Component, public IGenericInteraction {
public:
    static void Describe(TypeBuilder<BaseInteraction>& type);

    const std::vector<Ref<SceneObject>>& InteractingObjects() const override { return interactingObjects; }
    /// Holds for an object that carries, or sits below, a player that is not frozen.
    bool CanInteract(Ref<SceneObject> object) const override;
    void CancelInteraction(Ref<SceneObject> object) override;
    bool GetInteractible() const override { return isInteractible; }
    /// Shows `interactionAvailableDisplay` to match; when switched off, finishes every running interaction.
    void SetInteractible(bool interactible = true) override;

    /// The kinds of component whose owners are admitted: the player's.
    virtual std::span<const Type* const> AllowedComponents() const;

    // For the next begin only.
    void AddOneTimeEvent(Interaction callback) { oneTimeEvents.push_back(std::move(callback)); }
    void AddOneTimeEvent(SceneObjectInteraction callback) { oneTimeObjectEvents.push_back(std::move(callback)); }
    void ClearOneTimeEvents();

    Ref<SceneObject> interactionAvailableDisplay;
    bool showDebugMessages = false;
    bool isInteractible = true;

    Event<> onBeginInteract;
    Event<> onFinishInteract;
    Event<Ref<SceneObject>> onSceneObjectBeginInteract;
    Event<Ref<SceneObject>> onSceneObjectFinishInteract;
    Event<Ref<BaseCharacter>> onCharacterBeginInteract;
    Event<Ref<BaseCharacter>> onCharacterFinishInteract;

protected:
    void OnDisabled() override { CancelAllInteractingObjects(); }

    virtual void RaiseBeginInteraction(Ref<SceneObject> object);
    virtual void RaiseFinishInteraction(Ref<SceneObject> object);
    virtual void OnInteractibilityChanged();

    void CancelAllInteractingObjects();
    bool IsInteracting(const Ref<SceneObject>& object) const;
    /// The pattern is filled only when the messages are shown, so that a quiet interaction builds no text.
    template <class... Args>
    void DebugLog(std::string_view pattern, const Args&... args) const {
        if (showDebugMessages) EngineLog::Info(Format(pattern, args...));
    }

    template <class T, class Perform>
    static void HandleObjectAs(const Ref<SceneObject>& object, Perform perform) {
        if (!object) return;
        if (const Ref<T> component = object->GetComponent<T>()) perform(*component);
    }

    std::vector<Ref<SceneObject>> interactingObjects;
    std::vector<Interaction> oneTimeEvents;
    std::vector<SceneObjectInteraction> oneTimeObjectEvents;
};

/// Listens to the trigger collider on its own object. Enters that come in the first two frames, before the world
/// has settled, are replayed on the third, unless the player has left again by then.
class EnterInteraction : public BaseInteraction, public IColliderListener {
public:
    static void Describe(TypeBuilder<EnterInteraction>& type);

    using CharacterAction = std::function<void(Ref<BaseCharacter>)>;

    /// A kinematic sphere trigger on the world's layer.
    static Ref<EnterInteraction> Create(Vec3 position, float radius = 1, CharacterAction onPlayerBeginInteract = {},
                                        CharacterAction onPlayerFinishInteract = {});

    void CancelInteractionCompletely(Ref<SceneObject> object);
    /// When switched on, also begins for every player who stands inside and may interact.
    void SetInteractible(bool interactible = true) override;

    void OnColliderEnter(Ref<Collider> other) override;
    void OnColliderExit(Ref<Collider> other) override;

    struct DelayedCall {
        Ref<Component> item;
        Ref<Collider> other;
    };

    int frames = 0;
    std::vector<DelayedCall> delayedCalls;
    /// Players inside who could interact when they came in, interacting or not.
    std::vector<Ref<SceneObject>> objectsInArea;
    struct CollidersOf {
        Ref<Component> owner;
        std::vector<Ref<Collider>> colliders;
    };
    /// For each admitted owner, its colliders that are inside.
    std::vector<CollidersOf> collidersInArea;

protected:
    void OnFrame() override;
    virtual void OnObjectEnterArea(Ref<SceneObject> object);
    virtual void OnObjectExitArea(Ref<SceneObject> object);
    virtual void RegisterCollider(const Ref<Component>& owner, const Ref<Collider>& collider);
    virtual bool UnregisterCollider(const Ref<Component>& owner, const Ref<Collider>& collider);

private:
    bool HasCollidersInside(const Ref<Component>& owner) const;
    bool IsInArea(const Ref<SceneObject>& object) const;
};

/// An entity that owns one interaction point and turns its events into operations for its subclasses.
class DynamicInteractionEntity : public Entity {
public:
    static void Describe(TypeBuilder<DynamicInteractionEntity>& type);

    Ref<BaseInteraction> interactionPoint;

protected:
    DynamicInteractionEntity() = default;
    /// Subscribes the six operations below; without a point, reports it and does nothing.
    void OnStarted() override;

    virtual void OnPlayerBeginInteract(Ref<BaseCharacter>) {}
    virtual void OnPlayerFinishInteract(Ref<BaseCharacter>) {}
    virtual void OnSceneObjectBeginInteract(Ref<SceneObject>) {}
    virtual void OnSceneObjectFinishInteract(Ref<SceneObject>) {}
    virtual void OnBeginInteract() {}
    virtual void OnFinishInteract() {}
};

/// Forwards a point's events to events bound in the scene.
class DynamicInteractionEditorEvents : public DynamicInteractionEntity {
public:
    /// Which group the authoring tools show; no code reads it.
    enum class EventType { GENERIC = 0, SCENEOBJECT = 1, PLAYER = 2 };

    using PlayerEditorEvent = Event<Ref<BaseCharacter>>;
    using SceneObjectEditorEvent = Event<Ref<SceneObject>>;

    static void Describe(TypeBuilder<DynamicInteractionEditorEvents>& type);

    EventType exposeEvents = EventType::GENERIC;
    PlayerEditorEvent onBeginInteractPlayer;
    PlayerEditorEvent onFinishInteractPlayer;
    SceneObjectEditorEvent onBeginInteractSceneObject;
    SceneObjectEditorEvent onFinishInteractSceneObject;
    Event<> onBeginInteract;
    Event<> onFinishInteract;

protected:
    void OnPlayerBeginInteract(Ref<BaseCharacter> player) override { onBeginInteractPlayer.Raise(player); }
    void OnPlayerFinishInteract(Ref<BaseCharacter> player) override { onFinishInteractPlayer.Raise(player); }
    void OnSceneObjectBeginInteract(Ref<SceneObject> object) override { onBeginInteractSceneObject.Raise(object); }
    void OnSceneObjectFinishInteract(Ref<SceneObject> object) override { onFinishInteractSceneObject.Raise(object); }
    void OnBeginInteract() override { onBeginInteract.Raise(); }
    void OnFinishInteract() override { onFinishInteract.Raise(); }
};

SW_DESCRIBE_ENUM(DynamicInteractionEditorEvents::EventType, GENERIC, SCENEOBJECT, PLAYER)

}  // namespace sw::KVT

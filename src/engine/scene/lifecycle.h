#pragma once

#include <memory>
#include <span>

#include "engine/scene/component.h"

namespace sw {

/// Keeps objects and components in memory and makes every call into a component. For the engine's own use.
class Lifecycle {
public:
    // The steps of a frame.
    static void RunPhysicsStep();
    static void RunStarts();
    static void RunFrame();
    static void RunLateFrame();
    /// Carries out `Destroy`, then frees all that died in this frame. Until then dead objects stay in memory, so a
    /// component may destroy itself in the middle of a call.
    static void RunDestruction();

    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

private:
    friend class Component;
    friend class SceneObject;
    friend class Scenes;
    friend class Workbench;
    using Objects = std::span<const Ref<SceneObject>>;
    using Components = std::span<const Ref<Component>>;

    template <class T>
    static T& Adopt(std::shared_ptr<T> owned) {
        T& object = *owned;
        Own(std::move(owned));
        return object;
    }
    static void Own(std::shared_ptr<Tracked> owned);
    static Ref<SceneObject> CreateDormantRoot(std::string name);

    /// Works out anew which of these objects and their descendants are active, then tells their components.
    static void Refresh(Objects objects);
    static void Refresh(SceneObject& object);
    static void Propagate(SceneObject& object, std::vector<Ref<Component>>& changed);
    /// Creates those that are due, then enables or disables each.
    static void Wake(Components components);
    static void Sync(Component& component);

    static void List(Component& component);
    static void Unlist(Component& component, Component::Step step);
    static void Skip(Component& component, Component::Step step);
    template <void (Component::*method)()>
    static void RunStep(Component::Step step);
    static void Broadcast(const char* step, FunctionRef<void(Component&)> call);

    static void DestroyLater(SceneObject& object);
    static void DestroyLater(Component& component);
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    static void Retire(Components components);
    static void Bury(SceneObject& object);
    static void Bury(Component& component);

    static void HierarchyChanged();
    static std::uint64_t HierarchyVersion();
};

}  // namespace sw

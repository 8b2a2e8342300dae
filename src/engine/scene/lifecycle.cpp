/*
 * Drives components from creation to release, with all its state in one `World`. A change in the
 * tree goes through `Refresh`, which finds the objects whose activity changed, and `Wake`, which
 * creates their components and then lets `Sync` enable or disable them. A newly live component
 * waits in `unstarted` until `RunStarts` puts it on the step lists that `RunStep` walks.
 * Destruction first retires components while the tree is whole, then buries them in `dead`, and
 * `RunDestruction` frees the memory.
 */
#include "engine/scene/lifecycle.h"

#include <unordered_map>

#include <fmt/core.h>

#include "base/immortal.h"
#include "engine/scene/scene.h"

namespace sw {
namespace {

// Removal leaves a null, so that a running step keeps its place; the next one closes the gaps.
struct StepList {
    std::vector<Component*> components;
    bool hasGaps = false;
};

// An entry in `living` keeps its object in memory, and `Release` moves it to `dead`, so pointers
// held by a running call stay valid until `RunDestruction`.
struct World {
    std::unordered_map<const Tracked*, std::shared_ptr<Tracked>> living;
    std::vector<std::shared_ptr<Tracked>> dead;
    std::vector<std::function<void()>> destructions;
    std::vector<Ref<Component>> unstarted;
    std::array<StepList, 3> steps;
    std::uint64_t hierarchyVersion = 0;
};

World& TheWorld() {
    static Immortal<World> world;
    return *world;
}

void ReportFault(const Component& component, const char* step) {
    ReportException(std::current_exception(),
                    fmt::format("{}.{} on '{}'", component.GetType().Name(), step, component.Object().Path()));
}

template <class Call>
void Invoke(Component& component, const char* step, Call call) {
    try {
        std::invoke(call, component);
    } catch (...) {
        ReportFault(component, step);
    }
}

void Release(const Tracked& tracked) {
    World& world = TheWorld();
    // `tracked` must still be in `living`: extracting a missing key gives an empty node, which has
    // no `mapped()`. This is why nothing may be buried twice.
    world.dead.push_back(std::move(world.living.extract(&tracked).mapped()));
    ++world.hierarchyVersion;
}

}  // namespace

void Lifecycle::Own(std::shared_ptr<Tracked> owned) {
    const Tracked* key = owned.get();
    TheWorld().living.emplace(key, std::move(owned));
    HierarchyChanged();
}

Ref<SceneObject> Lifecycle::CreateDormantRoot(std::string name) {
    SceneObject& object = Adopt(std::make_shared<SceneObject>(SceneObject::Key(), std::move(name)));
    object.Place(Scenes::Dormant(), nullptr);
    return &object;
}

void Lifecycle::HierarchyChanged() {
    ++TheWorld().hierarchyVersion;
}

std::uint64_t Lifecycle::HierarchyVersion() {
    return TheWorld().hierarchyVersion;
}

void Lifecycle::Refresh(SceneObject& object) {
    const Ref<SceneObject> handle = &object;
    if (handle) Refresh(Objects(&handle, 1));
}

void Lifecycle::Refresh(Objects objects) {
    HierarchyChanged();
    std::vector<Ref<Component>> changed;
    // The whole walk comes before any callback, since a callback may change the tree being walked.
    for (const Ref<SceneObject>& object : objects) Propagate(*object, changed);
    Wake(changed);
}

void Lifecycle::Propagate(SceneObject& object, std::vector<Ref<Component>>& changed) {
    const bool isParentActive =
        object.parent ? object.parent->activeInHierarchy : object.scene && !object.scene->IsDormant();
    const bool isActive = isParentActive && object.activeSelf && !object.isDying;
    // An object whose state stays the same ends the walk, because its children depend on it only
    // through this flag. Switching off an object under an inactive parent, for example, reaches no
    // component.
    if (std::exchange(object.activeInHierarchy, isActive) == isActive) return;
    changed.insert(changed.end(), object.components.begin(), object.components.end());
    for (const Ref<SceneObject>& child : object.children) Propagate(*child, changed);
}

void Lifecycle::Wake(Components components) {
    for (const Ref<Component>& component : components) {
        if (!component) continue;
        // Looked up for each component, since an `OnCreated` earlier in this loop may have
        // deactivated the object or destroyed the component.
        if (!component->object->activeInHierarchy) {
            component->StopAllRoutines();
        } else if (!component->isDying && !std::exchange(component->isCreated, true)) {
            Invoke(*component, "OnCreated", &Component::OnCreated);
        }
    }
    for (const Ref<Component>& component : components) {
        if (component) Sync(*component);
    }
}

void Lifecycle::Sync(Component& component) {
    const bool isLive =
        component.enabled && component.isCreated && !component.isDying && component.object->activeInHierarchy;
    // The flag changes before any callback, so a nested call sees the new state, and a repeated
    // call does nothing.
    if (std::exchange(component.isLive, isLive) == isLive) return;
    HierarchyChanged();
    if (!isLive) {
        // Off the lists before `OnDisabled`, so a step that is running now no longer reaches the
        // component.
        for (auto step : {Component::frameStep, Component::lateFrameStep, Component::physicsStep})
            Unlist(component, step);
        Invoke(component, "OnDisabled", &Component::OnDisabled);
        return;
    }
    if (component.isStarted) {
        List(component);
    } else {
        // A component switched off and on again before its start is listed here twice; `isStarted`
        // lets `RunStarts` start it once.
        TheWorld().unstarted.push_back(&component);
    }
    Invoke(component, "OnEnabled", &Component::OnEnabled);
}

void Lifecycle::List(Component& component) {
    for (int step = 0; step < Component::stepCount; ++step) {
        if (component.skipsStep[step]) continue;
        auto& list = TheWorld().steps[step].components;
        // The remembered place lets `Unlist` clear the entry without a search.
        component.stepIndex[step] = static_cast<int>(list.size());
        list.push_back(&component);
    }
}

void Lifecycle::Unlist(Component& component, Component::Step step) {
    const int index = std::exchange(component.stepIndex[step], Component::unlisted);
    if (index == Component::unlisted) return;
    StepList& list = TheWorld().steps[step];
    list.components[index] = nullptr;
    list.hasGaps = true;
}

void Lifecycle::Skip(Component& component, Component::Step step) {
    component.skipsStep[step] = true;
    Unlist(component, step);
}

void Lifecycle::RunStarts() {
    auto& unstarted = TheWorld().unstarted;
    // By index: what a start activates is started in the same step.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        // A component that is not live is dropped with `isStarted` still false, so `Sync` queues
        // it again when it is next enabled.
        if (!component || !component->isLive || std::exchange(component->isStarted, true)) continue;
        // Listed before the call, so that an `OnStarted` that disables its own component finds
        // entries to remove.
        List(*component);
        Invoke(*component, "OnStarted", &Component::OnStarted);
    }
    unstarted.clear();
}

template <void (Component::*method)()>
void Lifecycle::RunStep(Component::Step step) {
    // In the order of `Component::Step`, whose value is the index.
    constexpr std::array names{"OnFrame", "OnLateFrame", "OnPhysicsStep"};
    StepList& list = TheWorld().steps[step];
    // Closing gaps moves entries, so their indices are written anew: in [A, null, C], C goes from
    // 2 to 1.
    if (std::exchange(list.hasGaps, false)) {
        std::erase(list.components, nullptr);
        for (int index = 0; Component * component : list.components) component->stepIndex[step] = index++;
    }
    // The count is taken once, so components listed during the step wait for its next run. Entries
    // are read by index because the list may grow and move meanwhile.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i) {
        if (Component* component = list.components[i]) Invoke(*component, names[step], method);
    }
}

void Lifecycle::RunFrame() {
    RunStep<&Component::OnFrame>(Component::frameStep);
}

void Lifecycle::RunLateFrame() {
    RunStep<&Component::OnLateFrame>(Component::lateFrameStep);
}

void Lifecycle::RunPhysicsStep() {
    RunStep<&Component::OnPhysicsStep>(Component::physicsStep);
}

void Lifecycle::Broadcast(const char* step, FunctionRef<void(Component&)> call) {
    for (const Ref<Component>& component : Scenes::FindComponents<Component>()) {
        // An earlier call may have destroyed a later component, and one whose `OnCreated` has not
        // run is passed over.
        if (component && component->isCreated) Invoke(*component, step, call);
    }
}

void Lifecycle::SendPause(bool paused) {
    Broadcast("OnPause", [paused](Component& component) { component.OnPause(paused); });
}

void Lifecycle::SendFocus(bool focused) {
    Broadcast("OnFocus", [focused](Component& component) { component.OnFocus(focused); });
}

void Lifecycle::SendQuit() {
    Broadcast("OnQuit", [](Component& component) { component.OnQuit(); });
}

void Lifecycle::DestroyLater(SceneObject& object) {
    TheWorld().destructions.push_back(WhileAlive(&object, [&object] { DestroyNow(object); }));
}

void Lifecycle::DestroyLater(Component& component) {
    TheWorld().destructions.push_back(WhileAlive(&component, [&component] { DestroyNow(component); }));
}

void Lifecycle::RunDestruction() {
    World& world = TheWorld();
    // `OnDestroyed` and destructors may destroy more, so rounds go on until both lists are empty.
    // Each round takes its list out first, and additions go to the next.
    while (!world.destructions.empty() || !world.dead.empty()) {
        for (const auto& destroy : std::exchange(world.destructions, {})) destroy();
        // Components before their objects, which a destructor may still look at.
        for (auto& dead : std::exchange(world.dead, {})) dead.reset();
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    // Ends a nested call, such as one from an `OnDestroyed` in this same tree.
    if (std::exchange(object.isDying, true)) return;
    // `isDying` makes the object count as inactive, so the live components of the whole tree get
    // `OnDisabled` before the first `OnDestroyed`.
    Refresh(object);
    // From here on nothing can leave the tree, which would keep an object whose components are destroyed. What a
    // dying component moves into the tree takes another round.
    const auto doomChildren = [](this auto doom, SceneObject& parent) -> bool {
        bool isNews = false;
        for (const Ref<SceneObject>& child : parent.children) {
            // Both lines use `|=`, which does not short-circuit, so every descendant is marked
            // even after the first new one is found.
            isNews |= !std::exchange(child->isDying, true);
            isNews |= doom(*child);
        }
        return isNews;
    };
    doomChildren(object);
    do {
        // If an `OnDestroyed` moves one more child in, `doomChildren` returns true and a second
        // round retires that child's components. Those already retired are skipped.
        Retire(object.GetComponentsInChildren<Component>(Inactive::Include));
    } while (doomChildren(object));
    // A callback may have destroyed an ancestor, which buried this object too; a second burial
    // would find nothing in `living`.
    if (!object.Life().IsAlive()) return;
    object.Unlink();
    Bury(object);
}

void Lifecycle::DestroyNow(Component& component) {
    const Ref<Component> handle = &component;
    if (component.isDying) return;
    Retire(Components(&handle, 1));
    // `OnDisabled` or `OnDestroyed` may have destroyed the whole object, and this component with
    // it.
    if (!handle) return;
    std::erase(component.object->components, handle);
    Bury(component);
}

void Lifecycle::Retire(Components components) {
    for (const Ref<Component>& handle : components) {
        Component* component = handle.Get();
        if (!component || std::exchange(component->isDying, true)) continue;
        Sync(*component);
        if (component->isCreated) Invoke(*component, "OnDestroyed", &Component::OnDestroyed);
        // Last, so that routines started by `OnDestroyed` stop as well.
        component->StopAllRoutines();
    }
}

void Lifecycle::Bury(SceneObject& object) {
    // Children, then components, then the object: `RunDestruction` frees in this order, so a
    // component goes before its object.
    for (const Ref<SceneObject>& child : std::exchange(object.children, {})) Bury(*child);
    for (const Ref<Component>& component : std::exchange(object.components, {})) Bury(*component);
    object.isDying = true;
    object.EndLife();
    Release(object);
}

void Lifecycle::Bury(Component& component) {
    component.isDying = true;
    component.EndLife();
    Release(component);
}

}  // namespace sw

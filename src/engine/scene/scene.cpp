/*
 * Keeps the list of loaded scenes and moves objects in and out of them. `Load` builds a scene
 * under a `Workbench`, whose root is in the dormant scene, so nothing wakes while it is half
 * built. It then unloads the active scene if asked to, hands the finished roots to a new scene and
 * wakes them together. Searches and visits walk the loaded scenes in order and do not reach the
 * dormant one.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "base/immortal.h"
#include "engine/assets/scene_file.h"
#include "engine/scene/lifecycle.h"

namespace sw {
namespace {

struct LoadedScenes {
    std::vector<std::unique_ptr<Scene>> all;
    Ref<Scene> active;
    // Not in `all`, so `Find` and `Unload` never remove it. `Lifecycle::Propagate` treats its
    // objects as inactive.
    Scene dormant{"Dormant", true};
};

LoadedScenes& Loaded() {
    static Immortal<LoadedScenes> scenes;
    return *scenes;
}

void DestroyRoots(const Ref<Scene>& scene) {
    // Again and again, since a dying component may make a new root.
    for (bool progressed = true; progressed && scene;) {
        const auto roots = scene->Roots();
        for (const Ref<SceneObject>& root : roots) {
            if (root && root->GetScene() == scene) root->DestroyImmediate();
        }
        // A root that was already dying when this began stays in the list, so the loop ends once a
        // round changes nothing, not once the list is empty.
        progressed = scene && scene->Roots() != roots;
    }
}

Ref<SceneObject> FindNamed(const std::vector<Ref<SceneObject>>& objects, std::string_view name, Inactive inactive) {
    for (const Ref<SceneObject>& object : objects) {
        // The object's own flag is enough, since the search does not go below an inactive parent.
        if (inactive == Inactive::Skip && !object->IsActiveSelf()) continue;
        if (object->name == name) return object;
        if (const auto found = FindNamed(object->Children(), name, inactive)) return found;
    }
    return nullptr;
}

}  // namespace

Scene& Scenes::Active() {
    if (!Loaded().active) Loaded().active = &Create({});
    return *Loaded().active;
}

std::vector<Ref<Scene>> Scenes::All() {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : Loaded().all) scenes.push_back(scene.get());
    return scenes;
}

Scene& Scenes::Dormant() {
    return Loaded().dormant;
}

Scene& Scenes::Load(const std::string& name) {
    return Load(name, true);
}

Scene& Scenes::LoadAdditive(const std::string& name) {
    return Load(name, false);
}

Scene& Scenes::Load(const std::string& name, bool replacesActive) {
    const Workbench bench;
    // Built before the active scene is unloaded: if this throws, that scene is untouched and
    // `bench` destroys what was built.
    BuildScene(name, bench.Root());
    // "levels/forest" gives "forest". Without a slash `rfind` returns npos, and adding 1 wraps to
    // 0, which keeps the whole name.
    std::string shortName = name.substr(name.rfind('/') + 1);  // `name` may belong to the scene that goes
    if (replacesActive && Loaded().active) Unload(*Loaded().active);
    const Ref<Scene> scene = &Create(std::move(shortName));
    if (replacesActive) Loaded().active = scene;

    // All roots are in place before the first one wakes, so that its components find the others.
    const auto roots = bench.Root().Children();
    for (const Ref<SceneObject>& root : roots) {
        root->Unlink();
        root->scene = scene;
        scene->roots.push_back(root);
    }
    Lifecycle::Refresh(roots);
    // By now the roots' active components have had `OnCreated` and the enabled ones `OnEnabled`;
    // `OnStarted` waits for `RunStarts`.
    loaded.Raise(scene);
    return *scene;
}

Scene& Scenes::Create(std::string name) {
    return *Loaded().all.emplace_back(std::make_unique<Scene>(std::move(name)));
}

Ref<Scene> Scenes::Find(std::string_view name) {
    const auto scene = std::ranges::find(Loaded().all, name, &Scene::name);
    return scene != Loaded().all.end() ? scene->get() : nullptr;
}

void Scenes::Unload(Scene& scene) {
    const Ref<Scene> handle = &scene;
    DestroyRoots(handle);
    // If a dying component has already unloaded this scene, the handle is empty and matches no
    // candidate.
    std::erase_if(Loaded().all, [&](const auto& candidate) { return handle == candidate.get(); });
}

void Scenes::UnloadAll() {
    while (!Loaded().all.empty()) Unload(*Loaded().all.front());
    DestroyRoots(&Dormant());
}

void Scenes::KeepAcrossLoads(SceneObject& object) {
    constexpr const char* name = "Persistent";
    const Ref<Scene> scene = Find(name);
    // `Load` unloads only the active scene, so this separate one outlasts it; `UnloadAll` takes it
    // too.
    object.MoveToScene(scene ? *scene : Create(name));
}

Ref<SceneObject> Scenes::FindObject(std::string_view name, Inactive inactive) {
    for (const auto& scene : Loaded().all) {
        if (const auto found = FindNamed(scene->roots, name, inactive)) return found;
    }
    return nullptr;
}

void Scenes::Visit(SceneObject::Visitor visit, Inactive inactive) {
    for (const auto& scene : Loaded().all) {
        for (const Ref<SceneObject>& root : scene->roots) {
            // A visitor that ends the walk of one tree ends the visit of all scenes.
            if ((inactive == Inactive::Include || root->activeSelf) && !root->VisitTree(visit, inactive)) return;
        }
    }
}

Workbench::Workbench() : root(Lifecycle::CreateDormantRoot("Workbench")) {}

Workbench::~Workbench() {
    // After a successful `Load` the roots have been unlinked, so only the bare bench root dies
    // here.
    if (root) root->DestroyImmediate();
}

}  // namespace sw

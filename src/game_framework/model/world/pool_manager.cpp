/*
 * Keeps a pool of copies for each template and lends them out at a position. The static calls go
 * through a single manager that is created on first use. Warming or the first spawn creates a
 * template's pool; a spawn records which pool a copy came from, and a release uses that record to
 * give it back.
 */
#include "game_framework/model/world/pool_manager.h"

#include "base/format.h"
#include "engine/log/engine_log.h"

namespace sw::KVT {

void PoolManager::Describe(TypeBuilder<PoolManager>& type) {
    type.Base<Component>();
    type.Field("logStatus", &PoolManager::logStatus);
    type.Field("root", &PoolManager::root);
    type.Action("PrintStatus", &PoolManager::PrintStatus);
}

PoolManager& PoolManager::Instance() {
    if (!_Instance) _Instance = SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
    return *_Instance;
}

void PoolManager::WarmPool(Ref<SceneObject> original, int size, Ref<SceneObject> parent) {
    Instance().warmPool(original, size, parent);
}

Ref<SceneObject> PoolManager::SpawnObject(Ref<SceneObject> original, Vec3 position, Quat rotation) {
    return Instance().spawnObject(original, position, rotation);
}

void PoolManager::ReleaseObject(Ref<SceneObject> clone) {
    Instance().releaseObject(clone);
}

void PoolManager::PrintStatus() const {
    for (const auto& [original, pool] : templateLookup) {
        if (!original) continue;
        EngineLog::Info(Format("Pool of {0}: {1} in use of {2}", original->name, pool.CountUsedItems(), pool.Count()));
    }
}

void PoolManager::OnFrame() {
    // `dirty` is cleared only while logging is on, so earlier changes are reported once it is
    // switched on.
    if (logStatus && std::exchange(dirty, false)) PrintStatus();
}

void PoolManager::warmPool(Ref<SceneObject> original, int size, Ref<SceneObject> parent) {
    // Warming has to come before the first spawn of a template, since that spawn creates the pool
    // too.
    if (templateLookup.contains(original)) {
        throw InvalidOperationError(Format("The pool of {0} has already been created.", original->name));
    }
    templateLookup.try_emplace(original, [=, this] { return InstantiateTemplate(*original, parent); }, size);
    dirty = true;
}

Ref<SceneObject> PoolManager::spawnObject(Ref<SceneObject> original, Vec3 position, Quat rotation) {
    if (!templateLookup.contains(original)) warmPool(original, 1, {});
    Pool& pool = templateLookup.at(original);
    // A copy that somebody destroyed stays marked as in use, and so is met only once.
    Ref<SceneObject> clone;
    while (!clone) clone = pool.GetItem();
    std::erase_if(instanceLookup, [](const auto& entry) { return !entry.first; });
    // Points into `templateLookup`, so a pool must keep its address while copies of it are
    // recorded here.
    instanceLookup.emplace_back(clone, &pool);
    dirty = true;

    // Placed before activation, so whatever starts on activation starts in the right place.
    clone->SetPosition(position);
    clone->SetRotation(rotation);
    clone->SetActive(true);
    return clone;
}

void PoolManager::releaseObject(Ref<SceneObject> clone) {
    // An object from elsewhere is switched off too, and then only reported.
    clone->SetActive(false);
    const auto found = std::ranges::find_if(instanceLookup, [&](const auto& entry) { return entry.first == clone; });
    if (found == instanceLookup.end()) return EngineLog::Warning("No pool contains the object: " + clone->name);
    if (!found->second->ReleaseItem(clone)) {
        EngineLog::Warning("This object pool does not contain the item provided: " + clone->name);
    }
    // The record goes even if the pool refused the object, so a second release finds no pool.
    instanceLookup.erase(found);
    dirty = true;
}

Ref<SceneObject> PoolManager::InstantiateTemplate(const SceneObject& original, Ref<SceneObject> parent) const {
    // Copies made without a parent go under `root`. They are switched off here and switched on by
    // the spawn.
    return original.Copy(parent ? parent : root, [](SceneObject& copy) { copy.SetActive(false); });
}

}  // namespace sw::KVT

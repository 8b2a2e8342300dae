#pragma once

#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "base/round_robin_pool.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/component.h"

namespace sw::KVT {

/// Keeps a pool of inactive copies for each template. A pool grows when it runs out, and ends with the scene.
class PoolManager : public Component {
public:
    static void Describe(TypeBuilder<PoolManager>& type);

    /// Created in the active scene when there is none.
    static PoolManager& Instance();

    /// Throws `InvalidOperationError` when the template has a pool already.
    static void WarmPool(Ref<SceneObject> original, int size, Ref<SceneObject> parent = {});
    /// An active copy. A template without a pool gets one.
    static Ref<SceneObject> SpawnObject(Ref<SceneObject> original, Vec3 position = {}, Quat rotation = Quat());
    /// Deactivates it, also when it is not from a pool.
    static void ReleaseObject(Ref<SceneObject> clone);

    void PrintStatus() const;

    /// Prints the status in each frame in which something changed.
    bool logStatus = false;
    /// The parent of the copies of pools that name none.
    Ref<SceneObject> root;

private:
    using Pool = RoundRobinPool<Ref<SceneObject>>;

    void OnCreated() override { _Instance = this; }
    void OnFrame() override;

    void warmPool(Ref<SceneObject> original, int size, Ref<SceneObject> parent);
    Ref<SceneObject> spawnObject(Ref<SceneObject> original, Vec3 position, Quat rotation);
    void releaseObject(Ref<SceneObject> clone);
    Ref<SceneObject> InstantiateTemplate(const SceneObject& original, Ref<SceneObject> parent) const;

    static inline Ref<PoolManager> _Instance;
    OrderedMap<Ref<SceneObject>, Pool> templateLookup;
    /// The copies in use. Not a map, so that handing one out allocates nothing.
    std::vector<std::pair<Ref<SceneObject>, Pool*>> instanceLookup;
    bool dirty = false;
};

/// Gives a pooled copy back when its particles stop.
class ParticlePoolRelease : public Component, public IParticleListener {
public:
    void OnParticlesStopped() override { PoolManager::ReleaseObject(&Object()); }
};

}  // namespace sw::KVT

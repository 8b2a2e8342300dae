#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/scene.h"

namespace sw::KVT {

namespace internal {
Ref<Component> FindOrCreateManager(const Type& type, const std::vector<Ref<Component>>& found);
std::shared_ptr<Asset> FindSettingsAsset(const Type& type);
}  // namespace internal

/// A singleton that is placed in the scene and never created on demand.
template <class T>
class SafeInstancedComponent : public Component {
public:
    /// The one created last; failing that, the first on an active object; failing that, absent.
    static Ref<T> Instance() {
        if (!instance) instance = Scenes::FindComponent<T>();
        return instance;
    }

protected:
    /// Overrides call this first.
    void OnCreated() override { instance = dynamic_cast<T*>(this); }

private:
    static inline Ref<T> instance;
};

/// A singleton that creates itself, on an object that survives scene loads, unless the scene has exactly one.
template <class T>
class SafeInstancedManagerComponent : public Component {
public:
    static Ref<T> Instance() {
        if (!instance) {
            const auto found = Scenes::FindComponents<T>();
            instance = internal::FindOrCreateManager(TypeOf<T>(), {found.begin(), found.end()}).template As<T>();
        }
        return instance;
    }

private:
    static inline Ref<T> instance;
};

/// A settings asset, loaded from the resource that is named after its class.
template <class T>
class SafeInstancedAsset : public Asset {
public:
    /// While the resource is missing, every call logs an error and gives an absent handle.
    static Ref<T> Instance() {
        if (!instance) instance = std::dynamic_pointer_cast<T>(internal::FindSettingsAsset(TypeOf<T>()));
        return instance;
    }

private:
    // The resource cache keeps the asset alive.
    static inline Ref<T> instance;
};

}  // namespace sw::KVT

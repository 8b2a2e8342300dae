/*
 * Holds the part of the singleton templates that doesn't depend on their type parameter. A single
 * component found is reused, none or several lead to a new host, and a settings asset is looked up
 * by its type's name.
 */
#include "game_framework/core/singletons.h"

#include "base/format.h"
#include "engine/assets/resources.h"
#include "engine/log/engine_log.h"

namespace sw::KVT::internal {

Ref<Component> FindOrCreateManager(const Type& type, const std::vector<Ref<Component>>& found) {
    if (found.size() == 1) {
        found[0]->Object().name = type.Name();
        return found[0];
    }
    if (!found.empty()) {
        EngineLog::Error(Format(
            "Class {0} exists multiple times in violation of singleton pattern. Destroying all copies", type.Name()));
        // The whole object goes, so other components on it are lost too.
        for (const Ref<Component>& copy : found) copy->Object().Destroy();
    }
    const Ref<SceneObject> host = SceneObject::Create(type.Name());
    // Done for a created host alone; a single component found above is returned without it.
    Scenes::KeepAcrossLoads(*host);
    return host->AddComponent(type);
}

std::shared_ptr<Asset> FindSettingsAsset(const Type& type) {
    auto asset = Resources::Find(type.Name(), type);
    if (!asset) {
        EngineLog::Error(Format("No asset named \"{0}\" of type {1} exists among the packaged resources.", type.Name(),
                                type.FullName()));
    }
    return asset;
}

}  // namespace sw::KVT::internal

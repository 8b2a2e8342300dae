/*
 * Gathers the state of an entity's modules into one record and hands it back to them. Modules are
 * meant to register before the load, which gives each entry to the module whose save key matches
 * it. A save requested during the load is held back until the entries have been restored. Whether
 * the store already holds state decides if an empty record is worth writing.
 */
#include "game_framework/model/entities/entity.h"

#include "engine/log/engine_log.h"
#include "game_framework/core/data/database.h"

namespace sw::KVT {
namespace {

constexpr std::string_view recordKey = "saveData";

}  // namespace

void EntityModule::Describe(TypeBuilder<EntityModule>& type) {
    type.Base<Component, IEntityModule>();
}

std::string EntityModule::SaveKey() const {
    return Object().name;
}

void EntityModule::Initialize(Entity& entity) {
    _owner = &entity;
}

Json EntityModule::SerializeJSON() const {
    return Json::object();
}

void Entity::Describe(TypeBuilder<Entity>& builder) {
    builder.Base<BaseComponentType, ISaveLoad>();
    builder.Field("useAutomaticType", &Entity::useAutomaticType);
    builder.Action("Save", &Entity::Save);
    builder.Action("Load", &Entity::Load);
}

Json Entity::SerializeJSON() const {
    Json record = Json::object();
    for (const Ref<IEntityModule>& module : entityModules) {
        if (!module) continue;
        Json node = module->SerializeJSON();
        // Save keys must be unique within an entity: a later module with the same key replaces
        // this entry, and loading finds only the first of them.
        if (node.is_structured() && !node.empty()) record[module->SaveKey()] = std::move(node);
    }
    return record;
}

void Entity::DeserializeJSON(const Json& node) {
    if (!node.is_object()) return;
    for (const auto& entry : node.items()) {
        const auto found = std::ranges::find_if(entityModules, [&](const Ref<IEntityModule>& module) {
            return module && module->SaveKey() == entry.key();
        });
        if (found == entityModules.end()) continue;
        hasStoredState = true;
        Database::Restore(type, recordKey, [&] { (*found)->DeserializeJSON(entry.value()); });
    }
}

void Entity::Save() {
    // Saving now would store the defaults of the modules that are yet to be restored.
    if (isLoading) {
        saveAfterLoading = true;
        return;
    }
    const Json record = SerializeJSON();
    // Once state is stored, an empty record must still be written, or the old state would come
    // back with the next load.
    if (record.empty() && !hasStoredState) return;
    Database::Write(type, recordKey, record);
    hasStoredState = !record.empty();
}

void Entity::Load() {
    const Json record = Database::ReadOrReport<Json>(type, recordKey);
    if (record.is_null()) return;
    isLoading = true;
    Database::Restore(type, recordKey, [&] {
        if (!record.is_object()) throw FormatError("It is not a JSON object.");
        DeserializeJSON(record);
    });
    isLoading = false;
    // `isLoading` has to be false by now, or `Save` would merely postpone itself again.
    if (std::exchange(saveAfterLoading, false)) Save();
}

Ref<SceneObject> Entity::TransferAnimationTransform() const {
    return &Object();
}

void Entity::Register(Ref<IEntityModule> module, const Type& kind) {
    if (!module) return EngineLog::Error(Format("Failed To Initialize Module of type '{0}'", kind.Name()));
    // The module is not listed until it is initialized, so a save from inside `Initialize` would
    // write a record without it.
    module->Initialize(*this);
    entityModules.push_back(module);
}

}  // namespace sw::KVT

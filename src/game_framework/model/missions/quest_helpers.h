#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "game_framework/model/missions/quest.h"
#include "game_framework/model/resources/resource.h"

// The two helpers sit on the object of a `ManualProgressQuest`.
namespace sw::KVT {

class QuestHelperCollectItems;

/// Lets a player character collect its object by touching it.
class QuestCollectItem : public Component, public IColliderListener {
public:
    static void Describe(TypeBuilder<QuestCollectItem>& type);

    void OnColliderEnter(Ref<Collider> other) override;

    Ref<QuestHelperCollectItems> questHelper;
    /// When the quest is assigned.
    Event<> onCollectable;

protected:
    void OnCreated() override;

private:
    bool collected = false;
};

enum class SpawnType { ITEMS_ALWAYS_PRESENT, ITEMS_SPAWN_ON_ASSIGN };
SW_DESCRIBE_ENUM(SpawnType, ITEMS_ALWAYS_PRESENT, ITEMS_SPAWN_ON_ASSIGN)

/// Counts placed objects as they are collected, and saves which are gone under "<quest type>.items".
class QuestHelperCollectItems : public Component, public IJsonSerializable, public ISaveLoad {
public:
    static void Describe(TypeBuilder<QuestHelperCollectItems>& type);

    /// False while the quest is not active.
    bool OnCollected(SceneObject& item);

    void Save() override;
    void Load() override;
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;

    SpawnType spawnType = SpawnType::ITEMS_ALWAYS_PRESENT;
    /// As many as the quest's target.
    std::vector<Ref<SceneObject>> items;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void OnQuestAssigned();

    Ref<ManualProgressQuest> quest;
    std::vector<Ref<SceneObject>> savedAsCollected;
};

/// Counts what the local player's resource inventory receives of one resource.
class QuestHelperCollectResources : public Component {
public:
    static void Describe(TypeBuilder<QuestHelperCollectResources>& type);

    ResourceReference resource;

protected:
    void OnStarted() override;
};

}  // namespace sw::KVT

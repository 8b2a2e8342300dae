/*
 * Feeds a `ManualProgressQuest` from the world, either from placed items that a player touches or
 * from resources that enter the local player's inventory. A touched item asks its helper, which
 * adds 1 to the quest, hides the item and saves which ones are gone. Whether an item is active
 * doubles as its saved state, so the order of showing, loading and saving matters.
 */
#include "game_framework/model/missions/quest_helpers.h"

#include <algorithm>
#include <cmath>

#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/core/data/database.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {
namespace {

constexpr std::string_view itemsKey = "items";

// Matched to `items` by position, so reordering that list would give an existing save's marks to
// other objects.
struct SavedItem {
    static void Describe(TypeBuilder<SavedItem>& type) { type.Field("collected", &SavedItem::collected); }

    bool collected = false;
};

}  // namespace

void QuestCollectItem::Describe(TypeBuilder<QuestCollectItem>& type) {
    type.Base<Component>();
    type.Field("onCollectable", &QuestCollectItem::onCollectable);
}

void QuestCollectItem::OnCreated() {
    Object().layer = GameSettings::Instance()->layerWorld;
    Object().AddComponent<RigidBody>([](RigidBody& body) { body.isKinematic = true; });
    Object().AddComponent<SphereCollider>([](SphereCollider& sphere) { sphere.isTrigger = true; });
}

void QuestCollectItem::OnColliderEnter(Ref<Collider> other) {
    if (collected || !other->Object().GetComponentInParent<BasePlayerCharacter>()) return;
    // Stays false when the quest is not active, so the item remains and a later touch can still
    // count.
    collected = questHelper->OnCollected(Object());
    if (collected) BaseFXManager::MakeCollectStartEffect(Object().Position());
}

void QuestHelperCollectItems::Describe(TypeBuilder<QuestHelperCollectItems>& type) {
    type.Base<Component>();
    type.Field("spawnType", &QuestHelperCollectItems::spawnType);
    type.Field("items", &QuestHelperCollectItems::items);
}

bool QuestHelperCollectItems::OnCollected(SceneObject& item) {
    if (!quest->Active()) return false;
    quest->AddProgress(1);
    // Must come before `Save`, which records an item as collected when it is inactive.
    item.SetActive(false);
    Save();
    return true;
}

void QuestHelperCollectItems::Save() {
    Database::Write(quest->type, itemsKey, SerializeJSON());
}

void QuestHelperCollectItems::Load() {
    DeserializeJSON(Json(Database::ReadOrReport<std::vector<Json>>(quest->type, itemsKey)));
}

Json QuestHelperCollectItems::SerializeJSON() const {
    std::vector<SavedItem> saved;
    for (const Ref<SceneObject>& item : items) saved.push_back({!item || !item->IsActiveSelf()});
    return ToJson(saved);
}

void QuestHelperCollectItems::DeserializeJSON(const Json& node) {
    if (!node.is_array()) return;
    savedAsCollected.clear();
    // Stops at the shorter of the two: 3 saved entries for 5 items leave the last 2 as they were.
    for (std::size_t i = 0; i < std::min(node.size(), items.size()); ++i) {
        Database::Restore(quest->type, itemsKey, [&] {
            const bool isCollected = FromJson<SavedItem>(node[i]).collected;
            items[i]->SetActive(!isCollected);
            if (isCollected) savedAsCollected.push_back(items[i]);
        });
    }
}

void QuestHelperCollectItems::OnCreated() {
    quest = GetComponent<ManualProgressQuest>();
    // Subscribed at creation, because a quest restored as active raises `onAssigned` from its own
    // `OnStarted`.
    quest->onAssigned.Subscribe(this, &QuestHelperCollectItems::OnQuestAssigned);
    // Each item adds 1, so 5 items can never fill a target of 6, and would fill a target of 4 with
    // one left over.
    if (quest->progressTargetValue != static_cast<double>(items.size())) {
        EngineLog::Error(Format("Quest {0} has mismatched target progress!", quest->type));
    }
    for (const Ref<SceneObject>& item : items) {
        // An authored component is kept, along with whatever is bound to its `onCollectable`.
        // Other items get a new one.
        const auto authored = item->GetComponent<QuestCollectItem>();
        (authored ? authored : item->AddComponent<QuestCollectItem>())->questHelper = this;
    }
}

void QuestHelperCollectItems::OnStarted() {
    const bool isOffered = spawnType == SpawnType::ITEMS_ALWAYS_PRESENT ||
                           (spawnType == SpawnType::ITEMS_SPAWN_ON_ASSIGN && quest->Active());
    // Sets the default for all items before `Load` applies the save to each. The other way round,
    // this would show collected items again.
    for (const Ref<SceneObject>& item : items) item->SetActive(isOffered && !quest->ReadyToComplete());
    Load();
}

void QuestHelperCollectItems::OnQuestAssigned() {
    if (spawnType == SpawnType::ITEMS_SPAWN_ON_ASSIGN) {
        for (const Ref<SceneObject>& item : items) {
            // A restored quest is assigned anew at its start, so items already loaded as collected
            // must stay hidden.
            if (std::ranges::find(savedAsCollected, item) == savedAsCollected.end()) item->SetActive(true);
        }
    }
    for (const Ref<SceneObject>& item : items) item->GetComponent<QuestCollectItem>()->onCollectable.Raise();
}

void QuestHelperCollectResources::Describe(TypeBuilder<QuestHelperCollectResources>& type) {
    type.Base<Component>();
    type.Field("resource", &QuestHelperCollectResources::resource);
}

void QuestHelperCollectResources::OnStarted() {
    const auto count = [this, quest = GetComponent<ManualProgressQuest>()](const ResourceQuantity& added) {
        // Each gain is truncated by itself: 2.9 adds 2, and 0.5 adds nothing. `AddProgress`
        // ignores what comes in while the quest is inactive.
        if (added.reference == resource) quest->AddProgress(std::trunc(added.Amount()));
    };
    BasePlayerCharacter::localPlayer->resourceInventory->onItemAdded.Subscribe(this, count);
}

}  // namespace sw::KVT

#include "game_framework/model/resources/enemy_spawner.h"

#include <limits>

#include "game_framework/core/util/list_extensions.h"

namespace sw::KVT {

void EnemySpawner::Describe(TypeBuilder<EnemySpawner>& type) {
    type.Base<BaseSpawnController<BaseEnemyCharacter>>();
    type.Field("enemies", &EnemySpawner::enemies);
}

Ref<EnemySpawner> EnemySpawner::FindNearest(Vec3 target) {
    Ref<EnemySpawner> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<EnemySpawner>& spawner : objects) {
        if (!spawner) continue;
        const Vec3 offset = spawner->Object().Position() - target;
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = spawner;
        }
    }
    return nearest;
}

Ref<BaseEnemyCharacter> EnemySpawner::Produce() {
    if (debug) EngineLog::Info(">> Production");
    PoseByFillLevel();
    GetMaxProduction();
    const int slot = FirstFreeItemSlot();
    const Ref<BaseEnemyCharacter> chosen = IListExtensions::RandomItem(enemies);
    if (slot < 0 || !chosen) return nullptr;
    const Ref<BaseEnemyCharacter> enemy = CopyObjectOf(chosen);
    if (!enemy) return nullptr;
    if (enemy->health) {
        enemy->health->onDeath.Subscribe(this, [this, enemy] { OnItemDestroyed(enemy); });
    }
    enemy->Object().SetActive(true);
    enemy->Teleport(Object().Position());
    SetItemSlot(slot, enemy);
    onProduce.Raise(enemy);
    return enemy;
}

}  // namespace sw::KVT

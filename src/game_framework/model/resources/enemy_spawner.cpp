/*
 * Fills free slots with copies of randomly picked enemy templates, and finds the nearest enabled
 * spawner. A copy that has health reports its death to the spawner that made it.
 */
#include "game_framework/model/resources/enemy_spawner.h"

#include "game_framework/core/util/list_extensions.h"

namespace sw::KVT {

void EnemySpawner::Describe(TypeBuilder<EnemySpawner>& type) {
    type.Base<BaseSpawnController<BaseEnemyCharacter>>();
    type.Field("enemies", &EnemySpawner::enemies);
}

Ref<EnemySpawner> EnemySpawner::FindNearest(Vec3 target) {
    return NearestSpawner(objects, target, [](const EnemySpawner&) { return true; });
}

Ref<BaseEnemyCharacter> EnemySpawner::Produce() {
    if (debug) EngineLog::Info(">> Production");
    PoseByFillLevel();
    GetMaxProduction();
    const int slot = FirstFreeItemSlot();
    const Ref<BaseEnemyCharacter> chosen = IListExtensions::RandomItem(enemies);
    // A negative slot means that none is free.
    if (slot < 0 || !chosen) return nullptr;
    const Ref<BaseEnemyCharacter> enemy = CopyObjectOf(chosen);
    if (!enemy) return nullptr;
    if (enemy->health) {
        // The handler gets no arguments, so the lambda itself carries which enemy died.
        enemy->health->onDeath.Subscribe(this, [this, enemy] { OnItemDestroyed(enemy); });
    }
    enemy->Object().SetActive(true);
    enemy->Teleport(Object().Position());
    // Filled before the event, so that listeners find the enemy in its slot.
    SetItemSlot(slot, enemy);
    onProduce.Raise(enemy);
    return enemy;
}

}  // namespace sw::KVT

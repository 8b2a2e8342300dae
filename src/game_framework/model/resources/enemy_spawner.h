#pragma once

#include <vector>

#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/resources/spawn_controller.h"

namespace sw::KVT {

/// Copies enemies from its templates into its slots, from slot 0 up, and harvests them when they die.
class EnemySpawner : public BaseSpawnController<BaseEnemyCharacter> {
public:
    static void Describe(TypeBuilder<EnemySpawner>& type);

    /// The enabled spawner nearest to `target`; of two as near, the one enabled first.
    static Ref<EnemySpawner> FindNearest(Vec3 target);

    Ref<BaseEnemyCharacter> Produce() override;

    /// Every enabled enemy spawner, in the order enabled.
    static inline std::vector<Ref<EnemySpawner>> objects;

    std::vector<Ref<BaseEnemyCharacter>> enemies;

protected:
    void OnStarted() override { isProductionEnabled = true; }
    void OnEnabled() override { objects.push_back(this); }
    void OnDisabled() override { std::erase(objects, Ref<EnemySpawner>(this)); }
};

}  // namespace sw::KVT

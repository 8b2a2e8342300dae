#pragma once

#include <memory>
#include <vector>

#include "engine/ui/text.h"
#include "game_framework/model/resources/enemy_spawner.h"
#include "game_framework/model/resources/resource_points.h"
#include "game_framework/model/stats/item.h"
#include "game_framework/model/world/help_arrow.h"

namespace sw::Game {

/// The showcase's own rules: it prices the gate, marks the places worth walking to, shows what the market holds
/// toward its next coin, lets the player strike the nearest enemy in reach, and leaves coins (and now and then an
/// item) where an enemy of the camp falls.
class ShowcaseControls : public Component {
public:
    static void Describe(TypeBuilder<ShowcaseControls>& type);

    Ref<KVT::ResourceDepositPoint> gate;
    double gatePrice = 10;
    Ref<KVT::ResourceSalePointRewardCurrency> market;
    /// "1/2": what the market holds of its first input, of what one sale takes.
    Ref<Text> marketStock;
    Ref<KVT::UILocationMarkers> markers;
    /// Each is marked with its own name.
    std::vector<Ref<SceneObject>> places;
    Ref<KVT::BaseCharacter> player;
    Ref<KVT::EnemySpawner> camp;
    double coinsPerEnemy = 3;
    /// Left by every `lootEvery`th fallen enemy.
    std::shared_ptr<KVT::Item> loot;
    int lootEvery = 3;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void ShowMarketStock();
    void Watch(const Ref<KVT::BaseEnemyCharacter>& enemy);
    void DropAt(Vec3 position);

    int fallen = 0;
    bool striking = false;
};

}  // namespace sw::Game

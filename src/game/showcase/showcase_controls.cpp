#include "game/showcase/showcase_controls.h"

#include <cmath>

#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::Game {
namespace {

/// A raider stops at its own reach, which may lie a little beyond the axe's.
constexpr float reachSlack = 0.6f;

/// How far apart the coins of one enemy land.
constexpr float coinSpread = 0.45f;

}  // namespace

void ShowcaseControls::Describe(TypeBuilder<ShowcaseControls>& type) {
    type.Base<Component>();
    type.Field("gate", &ShowcaseControls::gate);
    type.Field("gatePrice", &ShowcaseControls::gatePrice);
    type.Field("market", &ShowcaseControls::market);
    type.Field("marketStock", &ShowcaseControls::marketStock);
    type.Field("markers", &ShowcaseControls::markers);
    type.Field("places", &ShowcaseControls::places);
    type.Field("player", &ShowcaseControls::player);
    type.Field("camp", &ShowcaseControls::camp);
    type.Field("coinsPerEnemy", &ShowcaseControls::coinsPerEnemy);
    type.Field("loot", &ShowcaseControls::loot);
    type.Field("lootEvery", &ShowcaseControls::lootEvery);
}

void ShowcaseControls::OnStarted() {
    // A gate already paid for keeps what was paid: only its price is set here.
    if (gate) gate->SetPrice(gatePrice);
    if (market) {
        // The stock is told before a sale takes its share, and the sale comes after.
        market->onStoredAmountChanged.Subscribe(this, &ShowcaseControls::ShowMarketStock);
        market->onPurchase.Subscribe(this, [this](const Ref<KVT::BaseCharacter>&, int) { ShowMarketStock(); });
        ShowMarketStock();
    }
    if (markers) {
        for (const Ref<SceneObject>& place : places) {
            if (place) markers->AddMarker(place, place->name);
        }
    }
    if (camp) camp->onProduce.Subscribe(this, [this](const Ref<KVT::BaseEnemyCharacter>& enemy) { Watch(enemy); });
}

void ShowcaseControls::ShowMarketStock() {
    if (!market || !marketStock || market->input.empty()) return;
    const auto& ratio = market->input.front();
    marketStock->SetText(
        Format("{0}/{1}", std::llround(market->GetStoredAmount(ratio.reference)), std::llround(ratio.amountRequired)));
}

void ShowcaseControls::OnFrame() {
    if (striking || !player || !player->equipment || !player->equipment->HasWeaponEquipped()) return;
    if (player->health && player->health->IsDead()) return;
    const std::shared_ptr<KVT::Weapon> weapon = player->equipment->CurrentWeapon();
    const Vec3 here = player->Object().Position();
    const Ref<KVT::BaseEnemyCharacter> enemy = KVT::BaseEnemyCharacter::FindNearest(here, true);
    if (!enemy || glm::distance(enemy->Object().Position(), here) > weapon->attackDistance + reachSlack) return;
    striking = true;
    weapon->ExecuteAttack(Ref<KVT::BaseHealthEntity>(enemy), WhileAlive(this, [this] { striking = false; }));
}

void ShowcaseControls::Watch(const Ref<KVT::BaseEnemyCharacter>& enemy) {
    if (!enemy || !enemy->health) return;
    enemy->health->onDeath.Subscribe(this, [this, enemy] {
        if (enemy) DropAt(enemy->Object().Position());
    });
}

void ShowcaseControls::DropAt(Vec3 position) {
    ++fallen;
    const int coins = static_cast<int>(coinsPerEnemy);
    for (int i = 0; i < coins; ++i) {
        const float side = static_cast<float>(i - (coins - 1) / 2.0) * coinSpread;
        KVT::PickupManager::SpawnCurrencyPickup(position + Vec3(side, 0.3f, 0), KVT::CurrencyReference("money"), 1);
    }
    if (loot && lootEvery > 0 && fallen % lootEvery == 0) {
        KVT::PickupManager::SpawnItemPickup(position + Vec3(0, 0.3f, coinSpread), loot);
    }
}

}  // namespace sw::Game

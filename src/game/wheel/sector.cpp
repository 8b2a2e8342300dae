/*
 * Keeps a prize and its display in step, and plays the effects for a hit or an upgrade. OnCreated
 * finds the sprite and the label, and both setters end in Refresh, which tolerates the lack of
 * either. The upgrade events only play an effect here; new amounts arrive through SetCoins.
 */
#include "game/wheel/sector.h"

#include "engine/particles/particle_emitter.h"
#include "engine/render/flat_renderer.h"
#include "engine/scene/timed_destroy.h"
#include "engine/ui/text.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {
void Sector::Describe(TypeBuilder<Sector>& type) {
    type.Base<Component>();
    type.Property("coins", &Sector::Coins, &Sector::SetCoins);
    type.Property("bigWin", &Sector::BigWin, &Sector::SetBigWin);
    type.Field("hitTemplates", &Sector::hitTemplates);
    type.Field("destroyTime", &Sector::destroyTime);
    type.Field("hitEvent", &Sector::hitEvent);
    type.Field("hitSound", &Sector::hitSound);
    type.Field("upgradeEffect", &Sector::upgradeEffect);
}

void Sector::OnCreated() {
    sprite = GetComponent<SpriteRenderer>();
    text = Object().GetComponentInChildren<Text>(Inactive::Include);
}

void Sector::OnStarted() {
    // Comes before the test for upgrades, so that a sector shows its prize in a scene without
    // them.
    Refresh();
    const Ref<GlobalUpgrades> upgrades = GlobalUpgrades::Instance();
    if (!upgrades) return;
    upgrades->moneyUpgrade->onLevelChanged.Subscribe(this, &Sector::OnUpgraded);
    upgrades->jackpotUpgrade->onLevelChanged.Subscribe(this, &Sector::OnJackpotUpgraded);
}

void Sector::SetCoins(double value) {
    // A negative value becomes 0, and so does NaN, because the comparison with it fails and `max`
    // then returns its first argument.
    coins = std::max(0.0, value);
    Refresh();
}

void Sector::SetBigWin(bool value) {
    bigWin = value;
    Refresh();
}

void Sector::Refresh() {
    if (text) {
        // Label and sprite take turns: the amount is hidden for the jackpot, and the sprite for
        // any other prize.
        text->SetEnabled(!bigWin);
        if (!bigWin) text->SetText(KVT::CurrencyUtil::Format(coins, 0, "$"));
    }
    if (sprite) {
        sprite->SetEnabled(bigWin);
        // A scene without the economy keeps the sprite that it gave the sector.
        if (bigWin && GlobalVars::instance) sprite->sprite = GlobalVars::GetJackpotBitcoin().icon;
    }
}

void Sector::OnUpgraded() {
    if (upgradeEffect) upgradeEffect->Play();
}

void Sector::OnJackpotUpgraded() {
    // Every sector listens, and `bigWin` is read when the event comes, so it does not matter when
    // the jackpot was assigned.
    if (bigWin) OnUpgraded();
}

void Sector::PlayHit(Vec3 position) {
    for (const Ref<SceneObject>& hitTemplate : hitTemplates) {
        if (!hitTemplate) continue;
        const Ref<SceneObject> effect = hitTemplate->Copy();
        effect->SetPosition(position);
        DestroyAfter(effect, destroyTime);
    }
    // Raised even if there is no template to copy.
    hitEvent.Raise();
}

}  // namespace sw::Game

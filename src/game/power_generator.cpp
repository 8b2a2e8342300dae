/*
 * Collects charge from presses and from the autoclick boost, both through `AddPower`, until the
 * generator is full. It then refuses taps until `ResetPower` opens it again. Using and resetting
 * the power also move the game's phase on.
 */
#include "game/power_generator.h"

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/game_events.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/sound_manager.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/gateway/timed_upgrade.h"
#include "game_framework/model/missions/mission_events.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {
namespace {

constexpr double autoclickSeconds = 0.1;

}  // namespace

void PowerGenerator::Describe(TypeBuilder<PowerGenerator>& type) {
    type.Base<Component>();
    type.Field("onTapped", &PowerGenerator::onTapped);
}

void PowerGenerator::OnStarted() {
    SetMaxPower(1);
    // `isInteractible` starts as false, so no tap counts until this reset.
    ResetPower();
    autoclick = KVT::TimedUpgradeManager::Get("autoclick");
}

void PowerGenerator::OnFrame() {
    // At most one tap is added per frame and missed ones are not made up, so slow frames lower the
    // rate of ten per second.
    if (lastTick + autoclickSeconds < Clock::GameTime() && autoclick && autoclick->isActive) {
        lastTick = static_cast<float>(Clock::GameTime());
        AddPower();
    }
}

void PowerGenerator::AddPower() {
    const float amount = GlobalVars::GetPowerClickAmount();
    if (!isInteractible) return;

    currentPower += amount;
    onAddPower.Raise(amount);
    onTapped.Raise();
    const auto volts = static_cast<float>(GlobalUpgrades::Instance()->powerUpgrade->GetAffect());
    // Missions count the upgrade's effect, not the share of charge, and the tap that fills the
    // generator counts too.
    KVT::MissionEvents::AddProgress("generate", volts);

    if (!IsReady()) return SoundManager::PlaySound("generator.tap");
    // Closed before `onReady` is raised, so a listener that resets the power leaves the generator
    // open.
    isInteractible = false;
    onReady.Raise();
    SoundManager::PlaySound("generator.ready");
}

void PowerGenerator::ResetPower() {
    currentPower = 0;
    isInteractible = true;
    onReset.Raise();
    // `onReset` is raised on every reset, but this stays silent if the phase is already current.
    GameEvents::EnterReset();
}

void PowerGenerator::UsePower() {
    onUse.Raise();
    GameEvents::EnterSpin();
}

void TapCollector::Describe(TypeBuilder<TapCollector>& type) {
    type.Base<Component>();
    type.Field("generator", &TapCollector::generator);
}

void TapCollector::OnStarted() {
    mainCamera = Camera::Main();
}

void TapCollector::OnFrame() {
    // `AddPower` would ignore a press on a closed generator, but the haptic and the "tap" progress
    // below would still happen without this test.
    if (!Input::MouseDown() || !generator->isInteractible || KVT::GameUtil::IsPointerOverUIElement()) return;
    const auto hit = Physics::Raycast(mainCamera->ScreenPointToRay(Input::MousePosition()));
    if (!hit || &hit->collider->Object() != &Object()) return;

    generator->AddPower();
    KVT::HapticUtil::Haptic(HapticKind::LightImpact);
    // Counted here and not in `AddPower`, so automatic taps advance "generate" missions but not
    // "tap" missions.
    KVT::MissionEvents::AddProgress("tap", 1);
}

}  // namespace sw::Game

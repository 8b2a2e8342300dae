/*
 * Picks one skin by the player's level, at the start and after each level up, shows it alone and
 * hands its pointer animator to the game wheel.
 */
#include "game/visuals/prize_wheel_skins.h"

#include "engine/animation/animator.h"
#include "game/game_events.h"
#include "game/level_database.h"
#include "game/wheel/wheel_controller.h"

namespace sw::Game {

void PrizeWheelSkins::Skin::Describe(TypeBuilder<Skin>& type) {
    type.Field("levelActivated", &Skin::levelActivated);
    type.Field("skinObject", &Skin::skinObject);
}

void PrizeWheelSkins::Describe(TypeBuilder<PrizeWheelSkins>& type) {
    type.Base<Component>();
    type.Field("skins", &PrizeWheelSkins::skins);
}

void PrizeWheelSkins::OnStarted() {
    GameEvents::onLevelUp.Subscribe(this, &PrizeWheelSkins::Refresh);
    Refresh();
}

void PrizeWheelSkins::Refresh() {
    if (skins.empty()) return;
    const int level = LevelDatabase::CurrentLevel();
    // Starting from the lowest skin leaves a choice even when the level reaches none. With skins
    // for levels 1, 5 and 10, level 7 moves the choice from 1 to 5 and passes over 10.
    const Skin* chosen = &*std::ranges::min_element(skins, {}, &Skin::levelActivated);
    for (const Skin& skin : skins) {
        if (skin.levelActivated <= level && skin.levelActivated > chosen->levelActivated) chosen = &skin;
        skin.skinObject->SetActive(false);
    }
    chosen->skinObject->SetActive(true);
    WheelController::GameWheel()->SetPointerAnimation(chosen->skinObject->GetComponentInChildren<Animator>());
}

}  // namespace sw::Game

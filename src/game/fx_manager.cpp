/*
 * Publishes the manager through `instance` on creation and initializes its sparkle effect, ready
 * for the static call.
 */
#include "game/fx_manager.h"

namespace sw::Game {

void FXManager::Describe(TypeBuilder<FXManager>& type) {
    type.Base<BaseFXManager>();
    type.Field("sparkleExplosion", &FXManager::sparkleExplosion);
}

void FXManager::OnCreated() {
    BaseFXManager::OnCreated();
    instance = this;
    sparkleExplosion.Initialize();
}

}  // namespace sw::Game

/*
 * Publishes each new player through `localPlayer` before the framework's creation step runs.
 */
#include "game/characters.h"

namespace sw::Game {

void PlayerCharacter::OnCreated() {
    localPlayer = this;
    BasePlayerCharacter::OnCreated();
}

}  // namespace sw::Game

#pragma once

#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/base_player_character.h"

// The game's own kinds of the framework's characters.
namespace sw::Game {

class GameCharacter : public KVT::BaseCharacter {};
class AICharacter : public KVT::BaseAICharacter {};
class EnemyCharacter : public KVT::BaseEnemyCharacter {};

/// For scenes that use the framework's ordinary player. In the main scene the local player is `GlobalVars`.
class PlayerCharacter : public KVT::BasePlayerCharacter {
public:
    /// The one created last.
    static inline Ref<PlayerCharacter> localPlayer;

protected:
    void OnCreated() override;
};

}  // namespace sw::Game

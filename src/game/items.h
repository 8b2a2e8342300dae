#pragma once

#include "game_framework/model/stats/item.h"

// The game's own kinds of the framework's items.
namespace sw::Game {

class GameItem : public KVT::Item {};

class GameEquipableItem : public KVT::EquipableItem {};

}  // namespace sw::Game

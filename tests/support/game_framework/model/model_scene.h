#pragma once

#include <string_view>

#include "game_framework/model/entities/base_player_character.h"
#include "support/game_framework/core/core_test.h"

namespace sw::test {

class TestPlayer : public KVT::BasePlayerCharacter {};
class TestCharacter : public KVT::BaseCharacter {};

/// Starts the engine with the game framework's classes, and the two above.
void StartModel();

/// `StartModel`, then a scene of these and `objects`, run for one frame. Works inside `Launch` too.
///  - the currencies "money" ("$") and "gems" ("G", no decimals), which have no models;
///  - the stats "power", "money" and "jackpot", the last of them multiplicative;
///  - the object "Player", a local player of the type "player" with a currency and a resource inventory.
KVT::BasePlayerCharacter& LoadModelScene(std::string_view objects = {});

/// The local player's.
KVT::CurrencyQuantity& Money();

}  // namespace sw::test

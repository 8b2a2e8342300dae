/*
 * Declares the single entry point that fills a `TypeRegistry` with the game's types.
 */
#pragma once

#include "base/type.h"

namespace sw::Game {

void RegisterTypes(TypeRegistry& registry);

}  // namespace sw::Game

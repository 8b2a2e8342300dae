#include "game/register_types.h"

#include "base/type_registry.h"
#include "game/prize_object.h"
#include "game/sound_manager.h"
#include "game/wheel/wheel_pointers.h"

namespace sw::Game {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<SoundManager, PrizeObject, ArrowBeviour, PointerBehavior>();
}

}  // namespace sw::Game

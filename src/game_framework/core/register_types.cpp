#include "game_framework/core/register_types.h"

#include "base/type_registry.h"
#include "game_framework/core/data/database.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/timing/simple_timer.h"

namespace sw::KVT {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<GameSettings, Database, CInvoker, SimpleAnimation, SimpleTimer, SimpleCountdownTimer>();
}

}  // namespace sw::KVT

#include "rewards/core/register_types.h"

#include "base/type_registry.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/session/session_manager.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/markers.h"
#include "rewards/core/util/sprite_provider.h"

namespace sw::TindraWeb3SDK {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<TindraWeb3Settings, SpriteProviderAsset, SessionManager, Network, DontDestroy, TemplateWarning>();
}

}  // namespace sw::TindraWeb3SDK

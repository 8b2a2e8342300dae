/*
 * Adds the core rewards classes to the registry it is given: the settings and sprite assets, the
 * session and network components, the windows and the smaller interface parts. It keeps no state
 * of its own.
 */
#include "rewards/core/register_types.h"

#include "base/type_registry.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/session/session_manager.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/navbar_button.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/markers.h"
#include "rewards/core/util/sprite_provider.h"

namespace sw::TindraWeb3SDK {

void RegisterCoreTypes(TypeRegistry& registry) {
    // Each class is named as a template argument, so a new one needs both its header above and an
    // entry here.
    registry.Add<TindraWeb3Settings, SpriteProviderAsset, SessionManager, Network, DontDestroy, TemplateWarning>();
    registry.Add<WindowManager, WindowRegistrar, AnyWindow, DialogWindow, ProcessingWindow, ProcessingWindowAnimator>();
    registry.Add<Tooltip, Toast, CustomButton, NavbarButton, UIBackButton, UINavBar>();
}

}  // namespace sw::TindraWeb3SDK

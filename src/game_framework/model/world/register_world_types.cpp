/*
 * Adds the components of this folder, and the camera manager's config, to the type registry that
 * the caller passes in, grouped into effects and pooling, cameras with the joystick, and the
 * arrow, markers and onboarding helpers; it keeps no state of its own.
 */
#include "base/type_registry.h"
#include "game_framework/model/register_types.h"
#include "game_framework/model/world/cameras.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/help_arrow.h"
#include "game_framework/model/world/icon_renderer.h"
#include "game_framework/model/world/onboarding_helpers.h"
#include "game_framework/model/world/pool_manager.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {

void RegisterWorldTypes(TypeRegistry& registry) {
    registry.Add<BaseFXManager, PoolManager, ParticlePoolRelease, VisualiserTest, IconRenderer>();
    registry.Add<SimpleCameraManager::Config, SimpleCameraManager, OrthographicCameraWidth, SimplePanningCamera,
                 SimpleUIJoystick>();
    registry.Add<HelpArrow, UILocationMarker, UILocationMarkers, OnboardingHelperCollectResources,
                 OnboardingHelperDepositResources, OnboardingHelperMoveToTarget>();
}

}  // namespace sw::KVT

/*
 * Adds the framework's classes for timing, UI, onboarding, animation, input, camera and tools to
 * the registry that the caller passes in. The calls are grouped roughly by area, and nothing is
 * kept here between them, so a further class needs just its include and a place in one of the
 * lists.
 */
#include "game_framework/core/register_types.h"

#include "base/type_registry.h"
#include "game_framework/core/animation/anim_callbacks.h"
#include "game_framework/core/animation/generic_animation.h"
#include "game_framework/core/animation/ik_hands.h"
#include "game_framework/core/camera/attachments.h"
#include "game_framework/core/camera/camera_follow.h"
#include "game_framework/core/data/database.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/core/input/gestures.h"
#include "game_framework/core/onboarding/onboarding_helper.h"
#include "game_framework/core/onboarding/onboarding_message.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/offline_earnings.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/timing/simple_timer.h"
#include "game_framework/core/tools/object_stack.h"
#include "game_framework/core/tools/scene_manager.h"
#include "game_framework/core/tools/state_machine.h"
#include "game_framework/core/tools/transform_reset.h"
#include "game_framework/core/tools/vector_path.h"
#include "game_framework/core/ui/list_lerper.h"
#include "game_framework/core/ui/widgets.h"

namespace sw::KVT {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<GameSettings, Database, CInvoker, SimpleAnimation, SimpleTimer, SimpleCountdownTimer>();
    // SimpleOfflineEarnings is not listed: it is a plain class, no component, and the manager
    // creates its own.
    registry.Add<SimpleOfflineEarningsManager>();
    registry.Add<UIBaseScreen, UICountdown, UISegmentedProgress, UISwipeDetector>();
    registry.Add<UILerper, UIListLerper, UIListLerperContainer>();
    // OnboardingStep and OnboardingDatabase arrive through onboarding_helper.h, which includes
    // onboarding_step.h.
    registry.Add<OnboardingStep, OnboardingDatabase, UIOnboardingMessage, BaseOnboardingHelper>();
    registry.Add<AnimationPreset, GenericAnimation, AnimCallbacks, ActivateRandomItem, IKHands, IKHandPositions>();
    // Their base SwipeGesture is not listed: its OnSwipeFrame is pure virtual, so no object of
    // that class itself can be created.
    registry.Add<DeltaSwipeManager, SimpleSwipeManager, SimpleRaycastDragger>();
    registry.Add<SimpleCameraFollow, Billboard, HoverAbove>();
    registry.Add<ObjectStackRenderer, SimpleVectorPath, SimpleTransformReset, SimpleSceneManager, SimpleStateMachine>();
}

}  // namespace sw::KVT

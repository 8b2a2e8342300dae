/*
 * Adds the engine's component and asset types to the registry that it is given, partly through the
 * functions that the canvas, rendering and document code provide for their own types.
 */
#include "engine/register_types.h"

#include "base/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_types.h"
#include "engine/scene/component.h"
#include "engine/ui/document/document.h"
#include "engine/ui/ui_types.h"

namespace sw {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<SceneObject, Component>();
    registry.Add<Collider, BoxCollider, SphereCollider, CapsuleCollider, ConvexCollider, RigidBody, FixedJoint>();
    registry.Add<CharacterController, NavigationAgent>();
    registry.Add<AudioSource, ParticleEmitter>();
    // This goes to `Resources` by a static call and not into `registry`, so it does not depend on
    // which registry is passed. The function is only handed over here; no clip is loaded yet.
    Resources::AddLoader<AudioClip>(AudioClip::FromResource);
    RegisterCanvasTypes(registry);
    RegisterRenderTypes(registry);
    registry.Add<Animator, AnimatorController, AnimationClip>();
    Doc::RegisterTypes(registry);
}

}  // namespace sw

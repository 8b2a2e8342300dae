/*
 * Runs one effect slot of the effects manager, from template to playback. Initialize makes the
 * slot its own inactive copy of the template, gathers the particle emitters and sets them up for
 * the creation mode; Play depends on that and refuses until it has happened. The copying modes
 * hand out a new or pooled object per call, while the caching modes move and replay the slot's own
 * copy and return nothing.
 */
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/particles/particle_emitter.h"
#include "game_framework/core/util/scene_object_extensions.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/pool_manager.h"

namespace sw::KVT {

void BaseFXManager::BaseFX::Describe(TypeBuilder<BaseFX>& type) {
    type.Field("template", &BaseFX::effectTemplate);
    type.Field("creationMode", &BaseFX::creationMode);
    type.Field("poolSize", &BaseFX::poolSize);
}

void BaseFXManager::BaseFX::Initialize() {
    if (!effectTemplate) {
        return EngineLog::Error("An effect of the effects manager was not initialized because it has no template set");
    }
    const Ref<SceneObject> manager = &Instance()->Object();
    // The settings below are changed on this copy, so the template from the scene stays as it was.
    effectTemplate = effectTemplate->Copy(manager, [](SceneObject& copy) { copy.SetActive(false); });
    rootParticles = effectTemplate->GetComponent<ParticleEmitter>();
    cachedParticles = effectTemplate->GetComponentsInChildren<ParticleEmitter>(Inactive::Include);

    if (creationMode == CreationMode::CACHE_AND_PLAY || creationMode == CreationMode::CACHE_AND_EMIT) {
        PrepareForCaching();
    } else if (rootParticles) {
        PrepareForCopying();
    }
    // Comes after the emitter setup, because the pool's clones are copied from this template and
    // carry its settings.
    if (creationMode == CreationMode::INSTANTIATE_POOLED) PoolManager::WarmPool(effectTemplate, poolSize, manager);
    isInitialized = true;
}

void BaseFXManager::BaseFX::PrepareForCopying() {
    for (const Ref<ParticleEmitter>& particles : cachedParticles) {
        particles->playOnActivate = false;
        particles->stopAction = ParticleStopAction::None;
    }
    // Activation starts the root, so Play only has to place the copy and activate it. Children had
    // their stop actions cleared above, so the root alone decides when the object ends.
    rootParticles->playOnActivate = true;
    rootParticles->stopAction = ParticleStopAction::Destroy;
    if (creationMode != CreationMode::INSTANTIATE_POOLED) return;

    EngineLog::Warning(
        Format("The particles of {0} had no stop callback and would not have worked with the object "
               "pool. This was fixed at run time.",
               effectTemplate->name));
    rootParticles->stopAction = ParticleStopAction::Callback;
    ISceneObjectExtensions::GetOrAddComponent<ParticlePoolRelease>(*effectTemplate);
}

void BaseFXManager::BaseFX::PrepareForCaching() {
    for (const Ref<ParticleEmitter>& particles : cachedParticles) {
        particles->playOnActivate = false;
        particles->looping = false;
        particles->stopAction = ParticleStopAction::None;
        // In world space, particles already in flight stay where they are when the single copy is
        // moved for the next play.
        particles->space = ParticleSpace::World;
        // One entry per emitter keeps the indices in step with `cachedParticles`: bursts of 30 and
        // 10 store 30, no bursts store 0.
        cachedParticleEmissionAmounts.push_back(particles->bursts.empty() ? 0 : particles->bursts.front().count);
    }
    effectTemplate->SetActive(true);
}

Ref<SceneObject> BaseFXManager::BaseFX::Play(Vec3 position) {
    if (!isInitialized) {
        EngineLog::Error(Format("The effect {0} was not initialized! Remember to call Initialize() on your custom FX",
                                effectTemplate ? effectTemplate->name : "(NULL)"));
        return {};
    }
    switch (creationMode) {
        case CreationMode::INSTANTIATE: {
            const Ref<SceneObject> copy = effectTemplate->Copy();
            // Placed while still inactive, so that particles starting on activation appear here
            // and not at the template's place.
            copy->SetPosition(position);
            copy->SetActive(true);
            return copy;
        }
        case CreationMode::INSTANTIATE_POOLED: return PoolManager::SpawnObject(effectTemplate, position, Quat());
        case CreationMode::CACHE_AND_PLAY:
            effectTemplate->SetPosition(position);
            if (rootParticles) rootParticles->Play();
            break;
        case CreationMode::CACHE_AND_EMIT:
            effectTemplate->SetPosition(position);
            for (std::size_t i = 0; i < cachedParticleEmissionAmounts.size(); ++i) {
                cachedParticles[i]->Emit(cachedParticleEmissionAmounts[i]);
            }
            break;
    }
    return {};
}

}  // namespace sw::KVT

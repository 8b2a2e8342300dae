#pragma once

#include "engine/animation/animator.h"
#include "game_framework/core/singletons.h"

namespace sw::Game {

class PowerGenerator;

/// Sends the camera rig up to the wheel when a spin starts, and back down when the generator resets.
class CameraAnimator : public KVT::SafeInstancedComponent<CameraAnimator> {
public:
    static void Describe(TypeBuilder<CameraAnimator>& type);

    void ShowGenerator() { animator->SetBool("ShowWheel", false); }
    void ShowWheel() { animator->SetBool("ShowWheel", true); }

    Ref<Animator> animator;
    Ref<PowerGenerator> generator;

protected:
    void OnStarted() override;
};

}  // namespace sw::Game

#pragma once

#include "engine/animation/animator.h"

namespace sw::Game {

class PowerGenerator;

/// Drives its object's animator: "Speed" follows the tapping, and the states are "Idle" and "Ready".
class PowerGeneratorAnimation : public Component {
public:
    static void Describe(TypeBuilder<PowerGeneratorAnimation>& type);

    /// The share of the way to the target speed that is made up in a second.
    float spinUpRate = 0.5f;
    /// What the target speed loses in a second, from `tapCooldownTime` after the last tap.
    float spinDownRate = 0.2f;
    float tapCooldownTime = 1;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void OnAddPower(float amount);
    void StopAndPlay(std::string_view state);

    Ref<PowerGenerator> generator;
    Ref<Animator> animator;
    float targetSpeed = 0;
    float currentSpeed = 0;
    float timeSinceLastTap = 0;
};

/// Makes an object hop at every tap, and float up and down while the charge is full.
class OldPowerGeneratorAnimation : public Component {
public:
    static void Describe(TypeBuilder<OldPowerGeneratorAnimation>& type);

    Ref<SceneObject> objectToAnimate;
    Ref<PowerGenerator> powerGenerator;
    /// Quick taps stack it, up to `maxBumpHeight`.
    float bumpHeight = 0.2f;
    /// Seconds up, and as many down.
    float bumpSpeed = 0.1f;
    float maxBumpHeight = 0.5f;
    float pulseAmplitude = 0.05f;
    /// Radians a second.
    float pulseSpeed = 2;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnAddPower();
    void OnReady();
    void OnReset();
    Task<> Bump();
    Task<> MoveBetween(float fromHeight, float toHeight);
    Task<> Pulse();
    void SetHeight(float height);

    Task<> bump;
    Task<> pulse;
    float currentBumpHeight = 0;
    Vec3 originalPosition;
};

}  // namespace sw::Game

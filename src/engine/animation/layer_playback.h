#pragma once

#include "engine/animation/animator_controller.h"

namespace sw {

/// Where one layer of a controller stands. It touches nothing in the scene.
class LayerPlayback {
public:
    /// One frame's advance, which events interrupt.
    struct Turn {
        double secondsLeft = 0;
        bool isMoving = secondsLeft > 0;
        AnimatorController::ParameterSet usedTriggers = 0;
        // These two bound the work of a controller that goes in circles, and of an absurd speed.
        std::size_t instantTransitions = 0;
        int stepsLeft = 10'000;
    };

    LayerPlayback(const AnimatorController::Layer& itsLayer, std::size_t targetCount);

    void Enter(int stateIndex, float normalizedTime = 0, float fadeSeconds = 0, Ease ease = Ease::Linear);
    /// Goes on to the next event and gives its place in the controller, or nothing once the turn is used up.
    std::optional<int> Advance(Turn& turn, std::span<const float> parameters);
    /// Whether time changes anything.
    bool IsMoving(std::span<const float> parameters) const;

    /// For each of the controller's targets, without the layer's weight.
    std::span<const FieldEffect> Sample();

    const AnimatorController::State& State() const { return *state; }
    float NormalizedTime() const;
    /// How often a state has been entered.
    std::uint64_t Entries() const { return entries; }

    AnimatorController::Amount weight;

private:
    bool TakeTransition(Turn& turn, std::span<const float> parameters);
    float NextStop() const;
    bool IsFading() const { return fade.elapsed < fade.seconds; }

    const AnimatorController::Layer* layer;
    const AnimatorController::State* state = nullptr;
    double time = 0;
    double passes = 0;
    std::size_t nextEvent = 0;
    std::uint64_t entries = 0;

    struct {
        /// The pose at the moment of leaving, so a fade can be interrupted without a jump.
        std::vector<FieldEffect> from;
        double elapsed = 0;
        float seconds = 0;
        Ease ease = Ease::Linear;
    } fade;
    std::vector<FieldEffect> effects;
};

}  // namespace sw

#pragma once

#include "base/event.h"
#include "engine/animation/animated_field.h"
#include "engine/animation/layer_playback.h"

namespace sw {

class Component;

/// A controller at work for one animator: its layers, its parameters, and the fields and actions it reaches.
class AnimatorPlayback {
public:
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> itsController);

    /// Looks up the fields and actions, the first time. One that is not found is logged and left out.
    void Bind(SceneObject& scope);

    /// Fires the events on the way, for as long as `animator` stays enabled.
    void Advance(double seconds, const Component& animator);
    /// Brings the fields up to date.
    void Pose();
    bool IsMoving() const;
    /// Gives the fields back, clears the triggers and enters the first states.
    void Reset();

    float Parameter(int index) const { return parameters[index]; }
    /// Returns whether that was news.
    bool SetParameter(int index, float value);
    /// Null when there is no such layer.
    const LayerPlayback* Layer(int index) const;
    float LayerWeight(int index) const;
    void SetLayerWeight(int index, float weight);
    void Enter(AnimatorController::StatePlace place, float normalizedTime, float fadeSeconds);

    const std::shared_ptr<const AnimatorController> controller;

private:
    void AdvanceLayer(LayerPlayback& layer, double seconds, const Component& animator);
    void ClearTriggers(AnimatorController::ParameterSet which);

    std::vector<float> parameters;
    /// Cleared only when all layers have had their turn, so that one trigger can serve several.
    AnimatorController::ParameterSet usedTriggers = 0;
    std::vector<LayerPlayback> layers;

    std::vector<AnimatedField> fields;
    std::vector<FieldEffect> effects;
    std::vector<Event<>> events;
    bool isBound = false;
    bool isPoseStale = true;
    /// Set by entering a state, which overrules what other code has written to the animated fields.
    bool rewrites = true;
    std::uint64_t resets = 0;
};

}  // namespace sw

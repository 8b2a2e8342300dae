/*
 * Plays a controller's layers and writes the blended result to scene fields. Advance moves each
 * layer through time and raises the events it meets, marking the pose stale; Pose then samples the
 * layers and applies the result if it is stale. Handlers and setters may call back into the
 * playback, so loops compare `resets` and entry counts to notice it. Bind has to come first, since
 * it fills in the fields and events.
 */
#include "engine/animation/animator_playback.h"

#include <algorithm>

#include "engine/assets/field_reader.h"
#include "engine/scene/component.h"

namespace sw {

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> itsController)
    : controller(std::move(itsController)),
      fields(controller->targets.size()),
      effects(controller->targets.size()),
      events(controller->events.size()) {
    for (const auto& parameter : controller->parameters) parameters.push_back(parameter.initial);
    // Each layer gets one effect per target, so an index means the same field in `fields`,
    // `effects` and a layer's sample.
    for (const auto& layer : controller->layers) layers.emplace_back(layer, fields.size());
}

void AnimatorPlayback::Bind(SceneObject& scope) {
    // The flag is set before the work, so lookups that fail are not tried again by a later call.
    if (std::exchange(isBound, true)) return;
    const auto attempt = [&](const XmlPlace& place, auto action) {
        try {
            place.Locate(action);
        } catch (const XmlError&) {
            ReportException(std::current_exception(), "Animator on '" + scope.Path() + "'");
        }
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        attempt(controller->targets[i].place, [&] {
            const AnimatedField field(controller->targets[i], scope);
            // The first target to reach a field keeps it. A second one would overwrite it in Pose,
            // so its slot stays empty.
            if (std::ranges::any_of(fields, [&](const AnimatedField& other) { return other.IsSameAs(field); })) {
                throw FormatError("Another track reaches this field by another target; write both the same way.");
            }
            fields[i] = field;
        });
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& event = *controller->events[i];
        attempt(event.place,
                [&] { FieldReader(&scope).ReadText(ValueTypeOf<Event<>>(), &events[i], event.call, event.place); });
    }
}

void AnimatorPlayback::Advance(double seconds, const Component& animator) {
    // If a handler resets or disables the animator, the remaining layers sit out this frame; after
    // a reset they thus stay at their start.
    const std::uint64_t resetsBefore = resets;
    for (LayerPlayback& layer : layers) {
        if (animator.IsActiveAndEnabled() && resets == resetsBefore) AdvanceLayer(layer, seconds, animator);
    }
    ClearTriggers(std::exchange(usedTriggers, 0));
}

void AnimatorPlayback::AdvanceLayer(LayerPlayback& layer, double seconds, const Component& animator) {
    for (LayerPlayback::Turn turn{seconds}; animator.IsActiveAndEnabled();) {
        const std::uint64_t entriesBefore = layer.Entries();
        const AnimatorController::ParameterSet usedBefore = turn.usedTriggers;
        // Asked before advancing, because a layer that reaches its end in this step no longer
        // counts as moving afterwards, though its pose has changed.
        isPoseStale |= layer.IsMoving(parameters);
        const std::optional<int> event = layer.Advance(turn, parameters);
        // Adds just what this step used. If trigger 2 (bit 4) was used earlier and a handler has
        // set it again, 4 & ~4 adds nothing, and the new setting outlives this frame.
        usedTriggers |= turn.usedTriggers & ~usedBefore;
        const std::uint64_t entries = layer.Entries();
        if (entries != entriesBefore) isPoseStale = rewrites = true;
        if (!event) return;

        // The handler sees the pose of its moment, and what it writes at a clip's end stays.
        Pose();
        Guarded([&] { events[*event].Raise(); }, controller->events[*event]->call);
        // The handler has entered a state in this layer, which starts where it was entered and
        // gets none of the frame's remaining time.
        if (layer.Entries() != entries) return;
    }
}

void AnimatorPlayback::Pose() {
    // Cleared before the work, so that a change made by a setter below marks the pose stale again.
    if (!std::exchange(isPoseStale, false)) return;
    std::ranges::fill(effects, FieldEffect());
    for (LayerPlayback& layer : layers) {
        const float weight = Clamp01(layer.weight.Of(parameters));
        // Later layers go on top of earlier ones, each faded in from an empty effect by its
        // weight.
        for (auto effect = effects.begin(); const FieldEffect& top : layer.Sample()) {
            *effect = effect->Under(FieldEffect::Blend({}, top, weight));
            ++effect;
        }
    }

    // A setter runs other people's code, which may reset the animator.
    const bool rewrite = std::exchange(rewrites, false);
    for (std::size_t i = 0, resetsBefore = resets; i < fields.size() && resets == resetsBefore; ++i) {
        // A field whose setter fails is dropped for good, as Bind does not run twice.
        if (!Guarded([&] { fields[i].Apply(effects[i], rewrite); }, controller->targets[i].field->name)) fields[i] = {};
    }
}

bool AnimatorPlayback::IsMoving() const {
    return std::ranges::any_of(layers, [&](const LayerPlayback& layer) { return layer.IsMoving(parameters); });
}

void AnimatorPlayback::Reset() {
    ++resets;
    // Other parameters keep their current values, and layer weights set by code stay too.
    ClearTriggers(~AnimatorController::ParameterSet{});
    for (LayerPlayback& layer : layers) layer.Enter(0);
    for (AnimatedField& field : fields) field.Release();
    isPoseStale = true;
}

void AnimatorPlayback::ClearTriggers(AnimatorController::ParameterSet which) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if ((which >> i & 1) && controller->parameters[i].isTrigger) parameters[i] = 0;
    }
}

bool AnimatorPlayback::SetParameter(int index, float value) {
    usedTriggers &= ~(AnimatorController::ParameterSet{1} << index);
    // Setting a trigger counts as news even if its value is the same as before.
    const bool isNews = std::exchange(parameters[index], value) != value || controller->parameters[index].isTrigger;
    isPoseStale |= isNews;
    return isNews;
}

const LayerPlayback* AnimatorPlayback::Layer(int index) const {
    return index >= 0 && index < std::ssize(layers) ? &layers[index] : nullptr;
}

float AnimatorPlayback::LayerWeight(int index) const {
    return Layer(index) ? Clamp01(layers[index].weight.Of(parameters)) : 0;
}

void AnimatorPlayback::SetLayerWeight(int index, float weight) {
    if (!Layer(index)) return;
    // This replaces the whole amount, so a weight that followed a parameter no longer does.
    layers[index].weight = {weight};
    isPoseStale = true;
}

void AnimatorPlayback::Enter(AnimatorController::StatePlace place, float normalizedTime, float fadeSeconds) {
    layers[place.layer].Enter(place.state, normalizedTime, fadeSeconds);
    isPoseStale = rewrites = true;
}

}  // namespace sw

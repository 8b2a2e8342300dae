/*
 * Moves one layer through its states and samples its pose. Advance goes from stop to stop, where a
 * stop is the next event, exit time or clip end, and returns at each event so that the caller can
 * raise it and call again with the same Turn. Between stops it lets TakeTransition change the
 * state through Enter. Sample combines the clip's tracks at the current time with the pose saved
 * when a fade began.
 */
#include "engine/animation/layer_playback.h"

#include <algorithm>
#include <cmath>

namespace sw {

LayerPlayback::LayerPlayback(const AnimatorController::Layer& itsLayer, std::size_t targetCount)
    : weight(itsLayer.weight), layer(&itsLayer), effects(targetCount) {
    fade.from.resize(targetCount);
    Enter(0);
}

void LayerPlayback::Enter(int stateIndex, float normalizedTime, float fadeSeconds, Ease ease) {
    // Must come before any other change, since Sample reads the old state, its time and any fade
    // still running.
    if (fadeSeconds > 0) std::ranges::copy(Sample(), fade.from.begin());
    fade.elapsed = 0;
    fade.seconds = fadeSeconds;
    fade.ease = ease;

    state = &layer->states[stateIndex];
    const AnimationClip& clip = *state->clip;
    // In a looping clip of length 4, 2.25 means two passes and time 1; a clip that does not loop
    // is held at its end.
    passes = clip.loop && normalizedTime > 1 ? std::floor(normalizedTime) : 0;
    const float start = Clamp01(normalizedTime - static_cast<float>(passes)) * clip.length;
    time = start;
    // An event exactly at the start is still to come, so one at time 0 fires on entry.
    nextEvent = std::ranges::lower_bound(clip.events, start, {}, &AnimationEvent::time) - clip.events.begin();
    ++entries;
}

std::optional<int> LayerPlayback::Advance(Turn& turn, std::span<const float> parameters) {
    while (turn.stepsLeft-- > 0) {
        const AnimationClip& clip = *state->clip;
        const float rate = state->speed.Of(parameters);
        const bool runs = turn.isMoving && rate > 0;
        // Due events go before transitions, so leaving a state at this moment does not lose them.
        // Several at the same time come out one per call.
        if (runs && nextEvent < clip.events.size() && clip.events[nextEvent].time <= time) {
            return state->firstEvent + static_cast<int>(nextEvent++);
        }
        if (TakeTransition(turn, parameters)) continue;

        const bool isAtEnd = time >= clip.length;
        if (!runs || (isAtEnd && !clip.loop)) break;
        if (isAtEnd) {
            // No time is lost by going to 0, because the clip stopped exactly at its end and the
            // rest is still in `secondsLeft`.
            time = 0;
            nextEvent = 0;
            ++passes;
            continue;
        }
        const double stop = NextStop();
        // At time 0.5 with a stop at 2 and a rate of 1.5 this is 1 second; with only 0.4 left,
        // time goes on by 0.6.
        const double secondsToStop = (stop - time) / rate;
        if (secondsToStop > turn.secondsLeft) {
            time += turn.secondsLeft * rate;
            break;
        }
        // Assigned, not added up, because TakeTransition compares a loop's time with the exit time
        // for equality.
        time = stop;
        turn.secondsLeft -= secondsToStop;
        turn.instantTransitions = 0;
        fade.elapsed += secondsToStop;
    }
    // Fades run in unscaled seconds, so they go on even when the clip stands still or has ended.
    fade.elapsed += std::exchange(turn.secondsLeft, 0);
    return std::nullopt;
}

bool LayerPlayback::TakeTransition(Turn& turn, std::span<const float> parameters) {
    // With three states, at most four transitions can follow each other before time has to move
    // on.
    if (turn.instantTransitions > layer->states.size()) return false;
    const AnimationClip& clip = *state->clip;
    for (const AnimatorController::Transition& transition : state->transitions) {
        if (transition.exit) {
            // Time stops exactly on each exit, so a loop can be left just there on every pass.
            const float exitTime = *transition.exit * clip.length;
            // With an exit at 3 in a loop of length 4, conditions that come true at 3.5 wait for
            // the next pass; without a loop they take effect at once.
            if (!turn.isMoving || (clip.loop ? time != exitTime : time < exitTime)) continue;
        }
        const auto holds = [&](const AnimatorController::Condition& condition) { return condition.Holds(parameters); };
        // A used trigger keeps its value until all layers have advanced, so the turn remembers it;
        // otherwise the next state could take it again.
        if ((transition.triggers & turn.usedTriggers) || !std::ranges::all_of(transition.conditions, holds)) continue;
        turn.usedTriggers |= transition.triggers;
        ++turn.instantTransitions;
        Enter(transition.to, 0, transition.fadeSeconds, transition.ease);
        return true;
    }
    return false;
}

float LayerPlayback::NextStop() const {
    const AnimationClip& clip = *state->clip;
    float stop = nextEvent < clip.events.size() ? clip.events[nextEvent].time : clip.length;
    for (const AnimatorController::Transition& transition : state->transitions) {
        // A transition without an exit time counts as the clip's end. Exits already reached are
        // passed over, or time would stand still.
        if (const float exitTime = transition.exit.value_or(1) * clip.length; exitTime > time) {
            stop = std::min(stop, exitTime);
        }
    }
    return stop;
}

bool LayerPlayback::IsMoving(std::span<const float> parameters) const {
    const AnimationClip& clip = *state->clip;
    // Events still due at the end keep a clip unfinished until they have fired.
    const bool isFinished = !clip.loop && time >= clip.length && nextEvent == clip.events.size();
    return IsFading() || (!isFinished && state->speed.Of(parameters) > 0);
}

std::span<const FieldEffect> LayerPlayback::Sample() {
    std::ranges::fill(effects, FieldEffect());
    for (auto target = state->trackTargets.begin(); const AnimationTrack& track : state->clip->tracks) {
        FieldEffect& effect = effects[*target++];
        // Tracks that share a target are stacked, with later ones on top.
        effect = effect.Under(track.Sample(static_cast<float>(time)));
    }
    if (IsFading()) {
        // IsFading implies that `seconds` is above zero, so the division is defined.
        const float share = Eased(fade.ease, static_cast<float>(fade.elapsed / fade.seconds));
        for (std::size_t i = 0; i < effects.size(); ++i)
            effects[i] = FieldEffect::Blend(fade.from[i], effects[i], share);
    }
    return effects;
}

float LayerPlayback::NormalizedTime() const {
    // The inverse of what Enter takes; a clip without length counts as played through.
    return state->clip->length > 0 ? static_cast<float>(passes + time / state->clip->length) : 1;
}

}  // namespace sw

/*
 * Blinks an arrow sprite by queueing fades in a step sequence, and sounds a tick from an animation
 * event. `Show` queues two fades for each blink; a fade's completion starts the next step, and the
 * last step clears up through `CancelTween`. The sequence in `tS` doubles as the busy flag.
 */
#include "game/wheel/wheel_pointers.h"

#include "engine/animation/tween.h"
#include "engine/render/flat_renderer.h"

namespace sw::Game {

void ArrowBeviour::Describe(TypeBuilder<ArrowBeviour>& type) {
    type.Base<Component>();
    type.Field("showArrow", &ArrowBeviour::showArrow);
    type.Field("ease", &ArrowBeviour::ease);
    type.Field("fadeTime", &ArrowBeviour::fadeTime);
    type.Field("stayTime", &ArrowBeviour::stayTime);
}

void ArrowBeviour::Show(int count, float delay) {
    if (!sR) sR = GetComponent<SpriteRenderer>();
    if (!showArrow || !IsActiveAndEnabled() || tS || !sR) return;

    SetAlpha(0);
    tS = std::make_unique<StepSequence>();
    for (int blink = 0; blink < count; ++blink) {
        // The wait comes before either fade: with a `delay` of 0.5 and the default times, a blink
        // takes 0.5 + 0.25 + 0.8 + 0.25 = 1.8 seconds.
        AddFade(0, 1, delay);
        AddFade(1, 0, stayTime);
    }
    tS->Add([this](const auto&) { CancelTween(); });
    tS->Start();
}

void ArrowBeviour::AddFade(float from, float to, float delay) {
    tS->Add([=, this](StepSequence::Continuation next) {
        Tween::Value(this, from, to, fadeTime, [this](float alpha) { SetAlpha(alpha); })
            .SetDelay(delay)
            .SetEase(ease)
            .OnComplete(std::move(next));
    });
}

void ArrowBeviour::CancelTween() {
    tS.reset();
    Tween::StopAll(this);
    SetAlpha(0);
}

void ArrowBeviour::SetAlpha(float alpha) {
    // An elastic ease leaves the range from 0 to 1 on its way, hence the clamp.
    if (sR) sR->color = Colors::white.WithAlpha(Clamp01(alpha));
}

void PointerBehavior::Describe(TypeBuilder<PointerBehavior>& type) {
    type.Base<Component>();
    type.Field("pointerHit", &PointerBehavior::pointerHit);
    type.Action("Hithandler", &PointerBehavior::Hithandler);
}

void PointerBehavior::OnStarted() {
    audioSource = GetComponent<AudioSource>();
    if (audioSource && pointerHit) audioSource->clip = pointerHit;
}

void PointerBehavior::Hithandler() {
    if (pointerHit && audioSource && !audioSource->IsPlaying()) audioSource->Play();
}

}  // namespace sw::Game

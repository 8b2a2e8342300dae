#pragma once

#include <memory>

#include "engine/animation/easing.h"
#include "engine/animation/step_sequence.h"
#include "engine/audio/audio_source.h"

namespace sw {
class SpriteRenderer;
}

namespace sw::Game {

/// Blinks its object's sprite, which is invisible otherwise.
class ArrowBeviour : public Component {
public:
    static void Describe(TypeBuilder<ArrowBeviour>& type);

    /// `delay` comes before each blink. Ignored while it is blinking.
    void Show(int count, float delay);
    void CancelTween();

    bool showArrow = true;
    Ease ease = Ease::InElastic;
    float fadeTime = 0.25f;
    float stayTime = 0.8f;

protected:
    void OnDestroyed() override { CancelTween(); }

private:
    void AddFade(float from, float to, float delay);
    void SetAlpha(float alpha);

    Ref<SpriteRenderer> sR;
    std::unique_ptr<StepSequence> tS;
};

/// The tick of a wheel's pointer, on its object's audio source.
class PointerBehavior : public Component {
public:
    static void Describe(TypeBuilder<PointerBehavior>& type);

    /// For an event of the pointer's animation. Skipped while the last tick still sounds.
    void Hithandler();

    std::shared_ptr<AudioClip> pointerHit;

protected:
    void OnStarted() override;

private:
    Ref<AudioSource> audioSource;
};

}  // namespace sw::Game

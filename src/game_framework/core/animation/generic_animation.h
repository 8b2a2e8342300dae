#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/event.h"
#include "game_framework/core/animation/animation_preset.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {

/// Plays the entries of a preset on an animator. A play ends once, by whichever comes first: the clip's end event,
/// its length in real time, or the next play. A class that overrides one form of `PlayAnimation` needs a `using`.
class GenericAnimation : public Component {
public:
    using Callback = std::function<void()>;

    static void Describe(TypeBuilder<GenericAnimation>& type);

    /// Calls nothing back. The callbacks still run at the timed end, unless another play has begun by then.
    virtual void CancelCurrentAnimation();
    virtual void CancelAnimation() { CancelCurrentAnimation(); }
    /// Without a type, whether any play is in progress; with one, also true for a pose of `SetAnimationTime`.
    virtual bool IsPlayingAnimation(const std::string& type = {}) const;
    /// The hit always comes before the completion. Throws `ArgumentError` for a type that the preset lacks.
    virtual void PlayAnimation(const std::string& type, float speed = 1, bool overrideCurrentForce = true,
                               Callback onComplete = {}, Callback onHit = {});
    virtual void PlayAnimation(const std::string& type, Callback onComplete, Callback onHit = {});
    /// Freezes the entry at `time`, from 0 to 1.
    virtual void SetAnimationTime(const std::string& type, float time);

    // For the clips' events.
    virtual void OnAnimationHit();
    virtual void OnAnimationFinished();

    Ref<Animator> animator;
    /// A private copy from creation on, so that each character has its own items.
    std::shared_ptr<AnimationPreset> preset;

    /// With the arguments of `PlayAnimation`.
    Event<const std::string&, float, bool, const Callback&, const Callback&> onAnimationPlay;
    Event<const std::string&, float> onAnimationSetTime;
    /// A subscriber of these two hears one hit or end, and is then dropped.
    Event<> onAnimationEventHit;
    Event<> onAnimationEventFinished;

    bool forcePlaying = false;
    std::shared_ptr<AnimationPreset::AnimationData> currentAnimData;

protected:
    /// Overrides call this first.
    void OnCreated() override;

private:
    std::shared_ptr<AnimationPreset::AnimationData> EntryOf(const std::string& type) const;
    void CancelTimedEnd();

    CInvoker::CallHandle lastFinishedCall;
    Callback onAnimationHit;
    Callback onAnimationFinished;
    std::uint64_t playsStarted = 0;
};

}  // namespace sw::KVT

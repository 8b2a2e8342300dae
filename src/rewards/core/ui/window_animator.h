#pragma once

#include <functional>
#include <optional>

#include "engine/animation/tween.h"
#include "engine/ui/image.h"

namespace sw::TindraWeb3SDK {

struct TweenAnimationData {
    /// The dimming backdrop, if there is one.
    Ref<Image> fade;
    Ref<SceneObject> window;
    /// Of each tween.
    float animationDuration = 0;
    Ease animationEase = Ease::InQuad;
    /// The backdrop's resting colour; needed when there is a backdrop.
    std::optional<Color> defaultFadeColor;
    /// The window itself when absent.
    Ref<SceneObject> scalableContent;
};

/// Selects animation by an `Animator`, which no window has: it fails with `InvalidOperationError`.
struct AnimatorAnimationData {};

/// Plays one window's shows and hides. Each first completes the one before it.
class WindowAnimator {
public:
    using Callback = std::function<void()>;

    /// The content grows while the backdrop fades in.
    void AnimateShow(const TweenAnimationData& data, Callback callback = {});
    /// The content shrinks, and then the backdrop fades out. It switches nothing off.
    void AnimateHide(const TweenAnimationData& data, Callback callback = {});
    void AnimateShow(AnimatorAnimationData data, const Callback& callback = {});
    void AnimateHide(AnimatorAnimationData data, const Callback& callback = {});

    /// Jumps to the end of the running animation and runs its callback.
    void Complete() const { animationSequence.Complete(); }

private:
    Tween animationSequence;
};

}  // namespace sw::TindraWeb3SDK

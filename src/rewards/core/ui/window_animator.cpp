/*
 * Builds the show and hide of a window as one tween sequence of content scale and optional
 * backdrop tint, kept in animationSequence so that the next call can complete it first.
 */
#include "rewards/core/ui/window_animator.h"

namespace sw::TindraWeb3SDK {
namespace {

Ref<SceneObject> ContentOf(const TweenAnimationData& data) {
    return data.scalableContent ? data.scalableContent : data.window;
}

Tween ScaleTo(const TweenAnimationData& data, float scale) {
    return Tween::Scale(ContentOf(data), Vec3(scale), data.animationDuration).SetEase(data.animationEase);
}

Tween FadeTo(const TweenAnimationData& data, Color color) {
    return Tween::Tint(data.fade, color, data.animationDuration).SetEase(data.animationEase);
}

// Keeps the red, green and blue, so a fade changes the alpha alone.
Color Transparent(Color color) {
    color.a = 0;
    return color;
}

[[noreturn]] void ThrowNotImplemented() {
    throw InvalidOperationError("Animating a window with an animator is not implemented.");
}

}  // namespace

void WindowAnimator::AnimateShow(const TweenAnimationData& data, Callback callback) {
    // Runs the earlier callback now, before the starting state below is set, so it cannot disturb
    // the new animation.
    Complete();
    if (data.fade) data.fade->color = Transparent(data.fade->color);
    // Shrunk before the window is activated, so it does not appear at full size first.
    ContentOf(data)->SetLocalScale(Vec3(0));
    data.window->SetActive(true);

    animationSequence = Tween::Sequence(data.window).OnComplete(std::move(callback)).Append(ScaleTo(data, 1));
    if (data.fade) animationSequence.Join(FadeTo(data, data.defaultFadeColor.value()));
}

void WindowAnimator::AnimateHide(const TweenAnimationData& data, Callback callback) {
    Complete();
    animationSequence = Tween::Sequence(data.window).OnComplete(std::move(callback)).Append(ScaleTo(data, 0));
    if (data.fade) {
        // Appended, not joined as in the show: at a duration of 0.3 the hide takes 0.6 with a
        // backdrop, the show 0.3.
        animationSequence.Append(FadeTo(data, data.defaultFadeColor.transform(Transparent).value_or(Colors::white)));
    }
}

void WindowAnimator::AnimateShow(AnimatorAnimationData, const Callback&) {
    ThrowNotImplemented();
}

void WindowAnimator::AnimateHide(AnimatorAnimationData, const Callback&) {
    ThrowNotImplemented();
}

}  // namespace sw::TindraWeb3SDK

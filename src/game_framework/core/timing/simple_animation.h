/*
 * Declares tweens that turn elapsed time into a progress from 0 to 1 and hand it to a callback,
 * with ready-made ones that move, turn or scale a scene object. The methods that start one return
 * a handle to its `Animation`, which can be cancelled through it or, by tag, together with others.
 * The tweens share one schedule and one pause flag, so a pause holds all of them at once.
 */
#pragma once

#include <functional>
#include <string>

#include "base/enum.h"
#include "game_framework/core/singletons.h"
#include "game_framework/core/timing/schedule.h"

namespace sw::KVT {

// `Ease` treats any value but SMOOTH as linear, so a new one needs a case there as well as an
// entry in the description below.
enum class TimeStep { LINEAR = 0, SMOOTH = 1 };
SW_DESCRIBE_ENUM(TimeStep, LINEAR, SMOOTH)

/// Tweens on the scaled frame time, which stand still while the application is paused or out of focus.
/// Wrap a callback that captures `this` in `WhileAlive`.
class SimpleAnimation : public SafeInstancedManagerComponent<SimpleAnimation> {
public:
    using Callback = std::function<void()>;
    using FrameCallback = std::function<void(float progress)>;

    // The state of one tween. `Animate` fills it by position in the order tag, time, delay,
    // timeStep, onFrame, onComplete, so these fields must keep their order, and a new one belongs
    // after them.
    struct Animation {
        /// Neither callback runs again.
        void Cancel();

        std::string tag;
        // Seconds from progress 0 to 1, not counting the delay.
        float time = 0;
        /// What is left of it.
        float delay = 0;
        TimeStep timeStep = TimeStep::LINEAR;
        // Gets the eased progress, while `dt` keeps the linear one.
        FrameCallback onFrame;
        Callback onComplete;
        // Cleared by `Cancel` and by `Release`. Check it before calling `onFrame` through a
        // handle, as `Release` leaves that function empty and calling an empty `std::function`
        // throws.
        bool isActive = true;
        // Marks the tween for `Advance` to drop; the entry stays in the schedule until then.
        bool isCancelled = false;
        /// The progress before easing.
        float dt = 0;

    private:
        friend class Schedule<Animation>;
        void Release();
    };
    using Handle = ScheduleHandle<Animation>;

    /// The size that the pool starts with; not a limit.
    static constexpr int MAX_ANIMATIONS = 256;
    // In the units of the positions.
    static constexpr float defaultHeight = 1.5f;

    /// `onFrame` gets 0 inside this call, before any delay, and exactly 1 just before `onComplete`.
    static Handle Animate(float time, float delay, TimeStep timeStep, FrameCallback onFrame = {},
                          Callback onComplete = {}, std::string tag = {});
    // A number as the second argument is a delay; a callback there picks the overload without one.
    static Handle AnimateLinear(float time, float delay, FrameCallback onFrame = {}, Callback onComplete = {},
                                std::string tag = {});
    static Handle AnimateLinear(float time, FrameCallback onFrame = {}, Callback onComplete = {}, std::string tag = {});

    // A target object is read afresh every frame. Without it or `t`, the tween does nothing but still completes.
    static Handle AnimatePosition(float time, Ref<SceneObject> t, Vec3 to, Callback onComplete = {},
                                  TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    // The path runs from the fixed start to where the target is now, so the object still ends on a
    // target that moves.
    static Handle AnimatePosition(float time, Ref<SceneObject> t, Ref<SceneObject> to, Callback onComplete = {},
                                  TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    // `to` is relative to the parent, so the object is carried along by a parent that moves during
    // the tween.
    static Handle AnimateLocalPosition(float time, Ref<SceneObject> t, Vec3 to, Callback onComplete = {},
                                       TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    // Leaves the position alone, so it can run beside a tween that moves the same object.
    static Handle AnimateRotation(float time, Ref<SceneObject> t, Quat to, Callback onComplete = {},
                                  TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Handle AnimateRotation(float time, Ref<SceneObject> t, Ref<SceneObject> to, Callback onComplete = {},
                                  TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Handle AnimatePositionRotation(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                          Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                          std::string tag = {});
    static Handle AnimatePositionRotation(float time, Ref<SceneObject> t, Ref<SceneObject> toPos, Quat toRot,
                                          Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                          std::string tag = {});

    // These add an arc that is `height` high half way.
    static Handle AnimatePositionHeightCurve(float time, Ref<SceneObject> t, Vec3 to, float height = defaultHeight,
                                             Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                             std::string tag = {});
    static Handle AnimatePositionHeightCurve(float time, Ref<SceneObject> t, Ref<SceneObject> to,
                                             float height = defaultHeight, Callback onComplete = {},
                                             TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Handle AnimateLocalPositionHeightCurve(float time, Ref<SceneObject> t, Vec3 to, float height = defaultHeight,
                                                  Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                                  std::string tag = {});
    static Handle AnimatePositionRotationHeightCurve(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                                     float height = defaultHeight, Callback onComplete = {},
                                                     TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Handle AnimatePositionRotationHeightCurve(float time, Ref<SceneObject> t, Ref<SceneObject> toPos, Quat toRot,
                                                     float height = defaultHeight, Callback onComplete = {},
                                                     TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    // `toPos` and `toRot` are both relative to the parent, and the arc rises along the parent's up
    // axis.
    static Handle AnimateLocalPositionRotationHeightCurve(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                                          float height = defaultHeight, Callback onComplete = {},
                                                          TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});

    /// From 0, whatever the scale was.
    static Handle AnimateLocalScaleTo1(float time, Ref<SceneObject> t, Callback onComplete = {},
                                       TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Handle AnimateLocalScaleTo0(float time, Ref<SceneObject> t, Callback onComplete = {},
                                       TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});

    /// Misses tweens started since the last pass.
    static void CancelAnimations(std::string_view tag);

    int NumAnimations() const { return static_cast<int>(animations.Running().size()); }

private:
    void OnFrame() override;
    void OnPause(bool isPaused) override { paused = isPaused; }
    void OnFocus(bool focused) override { paused = !focused; }

    Schedule<Animation> animations{MAX_ANIMATIONS};
    // While it is set, `OnFrame` skips the whole pass, so delays stand still too. Tweens can still
    // be started, and show their first frame.
    bool paused = false;
};

}  // namespace sw::KVT

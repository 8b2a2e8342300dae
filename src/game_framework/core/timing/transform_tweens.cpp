/*
 * Builds the frame callbacks that move, turn or scale a scene object and starts them through
 * `Animate`, without a delay. Turning towards an object and scaling use small lambdas of their
 * own; the other variants describe their end in a `Goal`, which `MoveTo` makes into a callback.
 * Each frame sets a value computed from a fixed start instead of adding to the last one, so uneven
 * frames add up no error, but two tweens on the same property of one object overwrite each other.
 */
#include <cmath>
#include <optional>

#include "game_framework/core/timing/simple_animation.h"

namespace sw::KVT {
namespace {

using Handle = SimpleAnimation::Handle;

// What `MoveTo` should change; without a position or a rotation, that part of the pose is left
// alone. Callers use designated initialisers, which must follow the order of declaration, so the
// order of these fields matters.
struct Goal {
    // Whether `position` and `rotation` are relative to the parent. No caller sets it together
    // with `follow`, whose world position would then be taken as a local one.
    bool isLocal = false;
    std::optional<Vec3> position;
    /// In place of `position`.
    std::optional<Ref<SceneObject>> follow;
    std::optional<Quat> rotation;
    // Has an effect only with `position` or `follow`.
    float height = 0;
};

SimpleAnimation::FrameCallback MoveTo(Ref<SceneObject> object, Goal goal) {
    // The start is read in the space in which the callback will write, and before the callback
    // first runs, as that changes the pose.
    const Vec3 startPosition = goal.isLocal ? object->LocalPosition() : object->Position();
    const Quat startRotation = goal.isLocal ? object->LocalRotation() : object->Rotation();
    // Copies everything, since the callback outlives this call.
    return [=](float progress) {
        // Tells a goal without a target object from one whose target is gone. In the second case
        // the object is neither moved nor turned, while the tween runs on to `onComplete`.
        if (!object || (goal.follow && !*goal.follow)) return;
        if (goal.position || goal.follow) {
            const Vec3 end = goal.follow ? (*goal.follow)->Position() : *goal.position;
            // Half a sine wave: a height of 2 adds 1.41 at 0.25, 2 at 0.5 and 1.41 at 0.75. The
            // sine of a rounded pi is not exactly 0, so the end is handled apart to land on the
            // goal.
            const float rise = progress < 1 ? goal.height * std::sin(pi * progress) : 0;
            const Vec3 position = Lerp(startPosition, end, progress) + Axis::up * rise;
            goal.isLocal ? object->SetLocalPosition(position) : object->SetPosition(position);
        }
        if (goal.rotation) {
            const Quat rotation = Slerp(startRotation, *goal.rotation, progress);
            goal.isLocal ? object->SetLocalRotation(rotation) : object->SetRotation(rotation);
        }
    };
}

}  // namespace

Handle SimpleAnimation::AnimatePosition(float time, Ref<SceneObject> t, Vec3 to, Callback onComplete, TimeStep timeStep,
                                        std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.position = to}), std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimatePosition(float time, Ref<SceneObject> t, Ref<SceneObject> to, Callback onComplete,
                                        TimeStep timeStep, std::string tag) {
    // `follow` is set even when `to` is empty, and the callback then leaves the object where it
    // is.
    return Animate(time, 0, timeStep, MoveTo(t, {.follow = to}), std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimateLocalPosition(float time, Ref<SceneObject> t, Vec3 to, Callback onComplete,
                                             TimeStep timeStep, std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.isLocal = true, .position = to}), std::move(onComplete),
                   std::move(tag));
}

Handle SimpleAnimation::AnimateRotation(float time, Ref<SceneObject> t, Quat to, Callback onComplete, TimeStep timeStep,
                                        std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.rotation = to}), std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimateRotation(float time, Ref<SceneObject> t, Ref<SceneObject> to, Callback onComplete,
                                        TimeStep timeStep, std::string tag) {
    // A `Goal` holds only a fixed rotation, so following one needs its own callback. `start` stays
    // fixed, while the rotation of the target is read in each frame.
    const auto turn = [t, to, start = t->Rotation()](float p) {
        if (t && to) t->SetRotation(Slerp(start, to->Rotation(), p));
    };
    return Animate(time, 0, timeStep, turn, std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimatePositionRotation(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                                Callback onComplete, TimeStep timeStep, std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.position = toPos, .rotation = toRot}), std::move(onComplete),
                   std::move(tag));
}

Handle SimpleAnimation::AnimatePositionRotation(float time, Ref<SceneObject> t, Ref<SceneObject> toPos, Quat toRot,
                                                Callback onComplete, TimeStep timeStep, std::string tag) {
    // Only the position follows the object; the rotation ends at `toRot`, whatever way the target
    // faces.
    return Animate(time, 0, timeStep, MoveTo(t, {.follow = toPos, .rotation = toRot}), std::move(onComplete),
                   std::move(tag));
}

Handle SimpleAnimation::AnimatePositionHeightCurve(float time, Ref<SceneObject> t, Vec3 to, float height,
                                                   Callback onComplete, TimeStep timeStep, std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.position = to, .height = height}), std::move(onComplete),
                   std::move(tag));
}

Handle SimpleAnimation::AnimatePositionHeightCurve(float time, Ref<SceneObject> t, Ref<SceneObject> to, float height,
                                                   Callback onComplete, TimeStep timeStep, std::string tag) {
    // The arc is added to the line towards the target's present position, so it fades out properly
    // on a target that moves.
    return Animate(time, 0, timeStep, MoveTo(t, {.follow = to, .height = height}), std::move(onComplete),
                   std::move(tag));
}

Handle SimpleAnimation::AnimateLocalPositionHeightCurve(float time, Ref<SceneObject> t, Vec3 to, float height,
                                                        Callback onComplete, TimeStep timeStep, std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.isLocal = true, .position = to, .height = height}),
                   std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                                           float height, Callback onComplete, TimeStep timeStep,
                                                           std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.position = toPos, .rotation = toRot, .height = height}),
                   std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Ref<SceneObject> t, Ref<SceneObject> toPos,
                                                           Quat toRot, float height, Callback onComplete,
                                                           TimeStep timeStep, std::string tag) {
    return Animate(time, 0, timeStep, MoveTo(t, {.follow = toPos, .rotation = toRot, .height = height}),
                   std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimateLocalPositionRotationHeightCurve(float time, Ref<SceneObject> t, Vec3 toPos, Quat toRot,
                                                                float height, Callback onComplete, TimeStep timeStep,
                                                                std::string tag) {
    // One eased progress drives the path, the turn and the arc, so they end together.
    return Animate(time, 0, timeStep,
                   MoveTo(t, {.isLocal = true, .position = toPos, .rotation = toRot, .height = height}),
                   std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimateLocalScaleTo1(float time, Ref<SceneObject> t, Callback onComplete, TimeStep timeStep,
                                             std::string tag) {
    // `Animate` calls this with 0 at once, so the object has no size when the call returns. It
    // ends at 1 on each axis, not at its earlier scale.
    const auto grow = [t](float p) {
        if (t) t->SetLocalScale(Vec3(p));
    };
    return Animate(time, 0, timeStep, grow, std::move(onComplete), std::move(tag));
}

Handle SimpleAnimation::AnimateLocalScaleTo0(float time, Ref<SceneObject> t, Callback onComplete, TimeStep timeStep,
                                             std::string tag) {
    // Starts from the scale at the time of the call and keeps its proportions: (2, 1, 1) is (1.5,
    // 0.75, 0.75) at 0.25. The tween does not deactivate the object at the end; that is up to
    // `onComplete`.
    const auto shrink = [t, start = t->LocalScale()](float p) {
        if (t) t->SetLocalScale(start * (1 - p));
    };
    return Animate(time, 0, timeStep, shrink, std::move(onComplete), std::move(tag));
}

}  // namespace sw::KVT

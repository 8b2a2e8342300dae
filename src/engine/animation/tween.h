#pragma once

#include <functional>
#include <memory>

#include "base/geometry.h"
#include "base/ref.h"
#include "engine/animation/easing.h"

namespace sw {

class Component;
class SceneObject;
class TweenNode;

enum class LoopMode { Restart, Yoyo };
enum class TweenCallbacks { Run, Skip };

struct TweenShake {
    /// The widest swing on each axis, in the units of what is shaken.
    Vec3 strength{1};
    /// Swings a second.
    float vibrato = 10;
    /// By how many degrees a swing may stray from going straight back.
    float randomness = 90;
    bool fadeOut = true;
};

/// A handle to a change over time (docs/animation.md). A tween runs from the next animation step on, whether or not
/// the handle is kept, and ends silently with its owner. On an empty or ended handle every operation does nothing.
///
///     Tween::Scale(panel, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete([this] { OnShown(); });
class Tween {
public:
    static constexpr int endless = -1;

    /// The last update gets exactly `to`.
    static Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> onUpdate);

    // These are owned by their target, and start from the value that it has when their delay is over.
    /// To a point in the world.
    static Tween Move(Ref<SceneObject> object, Vec3 to, float seconds);
    static Tween MoveLocal(Ref<SceneObject> object, Vec3 to, float seconds);
    static Tween Scale(Ref<SceneObject> object, Vec3 to, float seconds);
    /// To local Euler angles, taken as they stand: from 0 to 360 is a full turn.
    static Tween Rotate(Ref<SceneObject> object, Vec3 toDegrees, float seconds);
    /// Of the component's described field "color"; throws `ArgumentError` if it has none.
    static Tween Tint(Ref<Component> component, Color to, float seconds);

    // These end where they began, also when several overlap.
    static Tween ShakePosition(Ref<SceneObject> object, float seconds, const TweenShake& shake);
    static Tween ShakeRotation(Ref<SceneObject> object, float seconds, const TweenShake& shake);
    /// A punch springs out by `amount` and swings back to rest.
    static Tween PunchPosition(Ref<SceneObject> object, Vec3 amount, float seconds);
    static Tween PunchRotation(Ref<SceneObject> object, Vec3 degrees, float seconds);
    static Tween PunchScale(Ref<SceneObject> object, Vec3 amount, float seconds);

    /// Empty, to be filled in the frame in which it is made.
    static Tween Sequence(Owner owner);
    /// After all that the sequence holds. Set a part's delay and loops first; it cannot be endless.
    Tween Append(const Tween& part) const;
    /// Starting together with the part appended last.
    Tween Join(const Tween& part) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;

    /// Linear unless set. That of a sequence bends the time of all its parts.
    Tween SetEase(Ease ease) const;
    /// Once, before the first loop.
    Tween SetDelay(float seconds) const;
    /// `count` passes in all, or `endless`.
    Tween SetLoops(int count, LoopMode mode = LoopMode::Restart) const;
    /// Ignores the time scale. The parts of a sequence follow the sequence.
    Tween SetUnscaled() const;
    /// Replaces an earlier one. The tween has ended by the time it runs.
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    /// Jumps to the end now; an endless one, to the end of its present pass.
    void Complete(TweenCallbacks callbacks = TweenCallbacks::Run) const;
    /// Ends where it is, without callbacks.
    void Stop() const;
    /// Stops all tweens of that owner. An object and its components are different owners.
    static void StopAll(Owner owner);

    // For the frame loop.
    static void AdvanceAll();
    static void DropAll();

private:
    /// `apply` gets the eased progress.
    static Tween Start(Owner owner, float seconds, std::function<void(float)> apply);
    std::shared_ptr<TweenNode> Running() const;

    std::weak_ptr<TweenNode> node;
};

}  // namespace sw

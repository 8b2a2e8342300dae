#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"

namespace sw {

/// What a `Tween` is a handle to: one change, or a sequence of parts. Everything is a move to a point in time, so a
/// long frame, a loop and `Complete` all take the same path.
class TweenNode {
public:
    explicit TweenNode(Lifetime itsOwner, double seconds = 0) : owner(itsOwner), passSeconds(seconds) {}

    bool IsRunning() const { return !hasEnded && owner.IsAlive(); }
    void Advance(double seconds);
    void Complete(TweenCallbacks callbacks);
    void Stop() { hasEnded = true; }
    void StopOwnedBy(Lifetime wanted);

    void Append(std::shared_ptr<TweenNode> part);
    void Join(std::shared_ptr<TweenNode> part);
    /// A part is moved by its sequence only.
    bool IsPart() const { return isPart; }

    /// Empty for a sequence, an interval or a callback.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Ease ease = Ease::Linear;
    double delay = 0;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool isUnscaled = false;

private:
    struct Part {
        double start;
        std::shared_ptr<TweenNode> node;
    };
    /// One move of `root`, which any callback may end.
    struct Run {
        const TweenNode& root;
        TweenCallbacks callbacks;
    };
    static constexpr double unstarted = -1;

    double EndTime() const;
    void Seek(double time, const Run& run);
    void ShowPass(double seconds, const Run& run);
    void MoveParts(double time, const Run& run);
    void Rewind();
    void Finish(const Run& run);

    Lifetime owner;
    double passSeconds;
    std::vector<Part> parts;
    double lastAppendTime = 0;

    double elapsed = 0;
    /// Since the delay.
    double position = unstarted;
    double partsTime = 0;
    std::int64_t pass = 0;
    bool isAtEnd = false;
    bool isCompleting = false;
    bool hasEnded = false;
    bool isPart = false;
};

}  // namespace sw

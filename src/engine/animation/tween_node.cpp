/*
 * Places a tween at a point in time and, for a sequence, its parts along with it. `Advance` and
 * `Complete` both go through `Seek`, which works out the pass, has `ShowPass` turn it into eased
 * progress or a time for `MoveParts`, and closes with `Finish`. `MoveParts` calls `Seek` on the
 * parts with the same `Run`; a callback in there can end the root, so the loops check for that
 * before they go on.
 */
#include "engine/animation/tween_node.h"

#include <algorithm>

#include "base/error.h"

namespace sw {

void TweenNode::Advance(double seconds) {
    elapsed += seconds;
    Seek(elapsed, {*this, TweenCallbacks::Run});
}

void TweenNode::Complete(TweenCallbacks callbacks) {
    if (std::exchange(isCompleting, true)) return;
    // `pass` counts from 0, so an endless tween in pass 3 gets 4 loops and with them a finite end.
    if (loops == Tween::endless) loops = static_cast<int>(pass) + 1;
    // The caller may be a callback on the way to the end, with the rest of that way still to go.
    isAtEnd = false;
    Seek(EndTime(), {*this, callbacks});
    Stop();
}

void TweenNode::StopOwnedBy(Lifetime wanted) {
    if (owner == wanted) Stop();
    for (const Part& part : parts) part.node->StopOwnedBy(wanted);
}

void TweenNode::Append(std::shared_ptr<TweenNode> part) {
    // After a part of 2 s, one of 1 s starts at 2 and the pass grows to 3; a `Join` of 4 s then
    // starts at 2 as well and makes it 6.
    lastAppendTime = passSeconds;
    Join(std::move(part));
}

void TweenNode::Join(std::shared_ptr<TweenNode> part) {
    if (apply) throw InvalidOperationError("Only a sequence has parts.");
    if (part->loops == Tween::endless) throw ArgumentError("An endless tween cannot be part of a sequence.");
    if (part->isPart || isPart || part.get() == this) throw ArgumentError("The tween is part of a sequence already.");
    part->isPart = true;
    passSeconds = std::max(passSeconds, lastAppendTime + part->EndTime());
    parts.push_back({lastAppendTime, std::move(part)});
}

double TweenNode::EndTime() const {
    // Without a length the loops do not count, so even an endless tween ends after its delay.
    if (passSeconds == 0) return delay;
    return loops == Tween::endless ? double{infinity} : delay + passSeconds * loops;
}

void TweenNode::Seek(double time, const Run& run) {
    if (!IsRunning() || (time < delay && position == unstarted)) return;
    const bool reachesEnd = time >= EndTime();
    const double wanted = std::clamp(time, delay, EndTime()) - delay;
    // Without this, a part that is over would run its callback again at each later step of the
    // sequence. `isAtEnd` tells before from after when there is no length and the position is 0 in
    // both.
    if (wanted == position && reachesEnd == isAtEnd) return;
    position = wanted;
    isAtEnd = reachesEnd;

    // With a delay of 1, passes of 2 s and 3 loops, time 4.5 is 1.5 s into pass 1, and time 7 is
    // the end of pass 2, not the start of a pass 3.
    const auto wantedPass = passSeconds == 0 ? 0 : reachesEnd ? loops - 1 : std::int64_t(wanted / passSeconds);
    // A sequence plays out every pass that it goes by, for the sake of its callbacks.
    while (!parts.empty() && pass < wantedPass && run.root.IsRunning()) {
        ShowPass(passSeconds, run);
        ++pass;
        // An odd yoyo pass plays back from where the parts stand, so they are not rewound for it.
        const bool turnsBack = loopMode == LoopMode::Yoyo && pass % 2 == 1;
        if (turnsBack || !run.root.IsRunning()) continue;
        for (std::size_t i = parts.size(); i-- > 0;) parts[i].node->Rewind();
        partsTime = 0;
    }
    pass = wantedPass;
    if (run.root.IsRunning()) ShowPass(reachesEnd ? passSeconds : wanted - double(pass) * passSeconds, run);
    if (reachesEnd) Finish(run);
}

void TweenNode::ShowPass(double seconds, const Run& run) {
    const bool goesBack = loopMode == LoopMode::Yoyo && pass % 2 == 1;
    const double time = goesBack ? passSeconds - seconds : seconds;
    const float progress = passSeconds > 0 ? Eased(ease, static_cast<float>(time / passSeconds)) : float(isAtEnd);
    if (!apply) return MoveParts(ease == Ease::Linear ? time : Clamp01(progress) * passSeconds, run);
    if (!Guarded([&] { apply(progress); }, "Tween")) Stop();
}

void TweenNode::MoveParts(double time, const Run& run) {
    // Going back, later parts are undone first, so that of two on one target the earlier has the
    // last word.
    const bool goesBack = time < std::exchange(partsTime, time);
    for (std::size_t i = 0, count = parts.size(); i < count && run.root.IsRunning(); ++i) {
        const Part& part = parts[goesBack ? count - 1 - i : i];
        // Compared as it was summed in `Join`, so that rounding cannot leave the last part short of its end.
        const double end = part.node->EndTime();
        part.node->Seek(time >= part.start + end ? end : time - part.start, run);
    }
}

void TweenNode::Rewind() {
    if (!IsRunning() || std::exchange(position, unstarted) == unstarted) return;
    for (std::size_t i = parts.size(); i-- > 0;) parts[i].node->Rewind();
    if (apply && !Guarded([&] { apply(0); }, "Tween")) Stop();
    partsTime = 0;
    pass = 0;
    isAtEnd = false;
}

void TweenNode::Finish(const Run& run) {
    if (!IsRunning() || !run.root.IsRunning()) return;
    // A part is not stopped, since a further pass of the sequence may play it again.
    if (this == &run.root) Stop();
    if (run.callbacks == TweenCallbacks::Run && onComplete) Guarded(onComplete, "Tween");
}

}  // namespace sw

/*
 * Handles hold a weak pointer to a `TweenNode`, while one shared list owns the nodes that are
 * still to be moved. `Start` adds a node, the chained setters change it as long as `Running` finds
 * it going, and `AdvanceAll` moves the listed nodes and then drops the ended ones. Nodes that
 * became parts are dropped from the list as well, since their sequence now owns and moves them.
 */
#include "engine/animation/tween.h"

#include <cmath>

#include "base/clock.h"
#include "base/error.h"
#include "base/immortal.h"
#include "engine/animation/tween_node.h"

namespace sw {
namespace {

std::vector<std::shared_ptr<TweenNode>>& Nodes() {
    static Immortal<std::vector<std::shared_ptr<TweenNode>>> nodes;
    return *nodes;
}

double NotNegative(float seconds) {
    // A NaN fails the comparison too and becomes 0.
    return seconds > 0 ? seconds : 0;
}

}  // namespace

Tween Tween::Start(Owner owner, float seconds, std::function<void(float)> apply) {
    const auto& added = Nodes().emplace_back(std::make_shared<TweenNode>(owner.life, NotNegative(seconds)));
    added->apply = std::move(apply);
    Tween tween;
    tween.node = added;
    return tween;
}

Tween Tween::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
    return Start(owner, seconds, [from, to, onUpdate = std::move(onUpdate)](float progress) {
        // `std::lerp` gives exactly `to` at 1, and goes on past the ends when an ease overshoots.
        if (onUpdate) onUpdate(std::lerp(from, to, progress));
    });
}

Tween Tween::Sequence(Owner owner) {
    // Has no length of its own; `TweenNode::Join` stretches it as parts come in.
    return Start(owner, 0, {});
}

Tween Tween::Append(const Tween& part) const {
    if (IsActive() && part.IsActive()) Running()->Append(part.Running());
    return *this;
}

Tween Tween::Join(const Tween& part) const {
    if (IsActive() && part.IsActive()) Running()->Join(part.Running());
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // Checked before `Start`, which would otherwise leave a stray node in the list when the
    // sequence has ended.
    if (IsActive()) Append(Start(Lifetime::Forever(), seconds, {}));
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    // A part of no length is at its end as soon as the sequence gets to it, and that runs the
    // callback.
    if (IsActive()) Append(Start(Lifetime::Forever(), 0, {}).OnComplete(std::move(callback)));
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (const auto running = Running()) running->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (const auto running = Running()) running->delay = NotNegative(seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopMode mode) const {
    if (const auto running = Running()) {
        // Other counts below 1 become 1, so 0 and -5 both play once.
        running->loops = count == endless ? endless : std::max(count, 1);
        running->loopMode = mode;
    }
    return *this;
}

Tween Tween::SetUnscaled() const {
    if (const auto running = Running()) running->isUnscaled = true;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (const auto running = Running()) running->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return Running() != nullptr;
}

void Tween::Complete(TweenCallbacks callbacks) const {
    if (const auto running = Running()) running->Complete(callbacks);
}

void Tween::Stop() const {
    if (const auto running = Running()) running->Stop();
}

void Tween::StopAll(Owner owner) {
    // This sets flags and runs no callbacks, so the list cannot change under the loop.
    for (const auto& listed : Nodes()) listed->StopOwnedBy(owner.life);
}

void Tween::AdvanceAll() {
    auto& nodes = Nodes();
    // By index, since callbacks add tweens. Those start in the next frame.
    for (std::size_t i = 0, count = nodes.size(); i < count; ++i) {
        TweenNode& next = *nodes[i];
        if (!next.IsPart()) next.Advance(next.isUnscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
    }
    // One at a time: what a tween's callbacks hold may start or stop others when it goes.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (!nodes[i]->IsPart() && nodes[i]->IsRunning()) continue;
        // Moved out before the erase, so that the node is destroyed when the list is whole again.
        const auto ended = std::move(nodes[i]);
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Tween::DropAll() {
    // The list is empty before the old nodes are destroyed, so what their callbacks hold may still
    // use tweens as it goes.
    std::exchange(Nodes(), {});
}

std::shared_ptr<TweenNode> Tween::Running() const {
    auto held = node.lock();
    return held && held->IsRunning() ? held : nullptr;
}

}  // namespace sw

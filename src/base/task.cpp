/*
 * Holds the parts of tasks that need no template: operations on handles, waits on time or frames,
 * and tasks that combine others. The waits only answer whether they are over, and are asked again
 * each frame. WhenAny hooks a shared source to its tasks, and WhenAll is built on WhenAny.
 */
#include "base/task.h"

#include <algorithm>

#include "base/clock.h"

namespace sw {
namespace {

// Frame times are sums of fractions: without this, a wait of 1 s would often take 61 frames of 1/60 s.
constexpr double timeTolerance = 2e-6;

}  // namespace

std::exception_ptr AnyTask::Exception() const {
    if (!IsFaulted()) return nullptr;
    state->isObserved = true;
    return state->error;
}

void AnyTask::Stop() const {
    if (state) state->Stop();
}

void AnyTask::Then(Owner owner, std::move_only_function<void()> action) const {
    auto guarded = WhileAlive(owner, std::move(action));
    if (state) {
        state->Then(std::move(guarded));
    } else {
        guarded();
    }
}

void AnyTask::ThrowUnlessSucceeded() const {
    if (!state || !state->IsDone()) throw InvalidOperationError("The task has no result yet.");
    state->Rethrow();
}

Task<> CompletedTask() {
    co_return;
}

NextFrame::NextFrame() : frame(Clock::FrameCount()) {}

// Strictly later: a task started during the task step can be polled in that same step, and must
// not go on yet.
bool NextFrame::IsOver() {
    return Clock::FrameCount() > frame;
}

Sleep::Sleep(double seconds, CancellationToken itsToken)
    : due(Clock::RealTime() + seconds - timeTolerance), token(std::move(itsToken)) {}

bool Sleep::IsOver() {
    return token.IsCancelled() || Clock::RealTime() >= due;
}

Task<> Delay(double seconds, CancellationToken token) {
    const double due = Clock::RealTime() + seconds - timeTolerance;
    // For 0 seconds the due time has already passed, so the condition holds at once. For a
    // negative delay only the token can end the wait.
    co_await WaitUntil([&] { return token.IsCancelled() || (seconds >= 0 && Clock::RealTime() >= due); });
    token.ThrowIfCancelled();
}

Task<> GameDelay(double seconds, CancellationToken token) {
    const double due = Clock::GameTime() + seconds - timeTolerance;
    // Without this, a delay of 0 would finish in the current frame.
    co_await NextFrame();
    co_await WaitUntil([&] { return token.IsCancelled() || Clock::GameTime() >= due; });
    token.ThrowIfCancelled();
}

Task<std::size_t> WhenAny(std::vector<AnyTask> tasks) {
    if (tasks.empty()) throw ArgumentError("WhenAny needs at least one task.");
    const TaskSource<std::size_t> first;
    // Then runs its action at once for a finished task, so the loop stops there: if task 0 runs
    // and task 1 has ended, the result is 1.
    for (std::size_t i = 0; i < tasks.size() && !first.IsDone(); ++i) {
        tasks[i].Then(Lifetime::Forever(), [first, i] { first.SetResult(i); });
    }
    return first.GetTask();
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
    // WhenAny succeeds however the task ended, so a fault cannot leave this loop before the rest
    // are done. Its source has no frame, so stopping WhenAll does not stop the members.
    for (const AnyTask& task : tasks) co_await WhenAny({task});
    for (const AnyTask& task : tasks) {
        if (task.IsFaulted()) std::rethrow_exception(task.Exception());
    }
    if (std::ranges::any_of(tasks, &AnyTask::IsCancelled)) throw CancelledError();
}

}  // namespace sw

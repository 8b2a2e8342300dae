/*
 * Carries a coroutine from start to outcome. Start lists it, Await suspends it on another task or
 * on a polled wait, and Resume continues it; Retire or Stop destroys the frame and calls Finish,
 * which runs the continuations. The list keeps suspended coroutines alive, and ResumePolled walks
 * it to wake them and to sweep finished ones. Waiters go on inside the call that finishes a task,
 * so the state must be consistent before any call that can run them.
 */
#include "base/task_state.h"

#include <utility>

#include "base/error.h"
#include "base/immortal.h"

namespace sw::detail {
namespace {

// Every coroutine that has a frame, in starting order. Entries of finished ones are swept once a frame.
std::vector<std::shared_ptr<TaskState>>& Coroutines() {
    static Immortal<std::vector<std::shared_ptr<TaskState>>> coroutines;
    return *coroutines;
}

std::optional<Lifetime> nextOwner;

}  // namespace

TaskState::~TaskState() {
    // Reported only here, because until the last handle is gone somebody may still ask for the
    // error.
    if (status == TaskStatus::Faulted && !isObserved) ReportException(error, "Unhandled error in a task");
}

void TaskState::Finish(TaskStatus result) {
    if (IsDone()) return;
    status = result;
    // A continuation may drop the last other reference to this state.
    const auto keepAlive = shared_from_this();
    for (auto& continuation : std::exchange(continuations, {})) Guarded(continuation);
}

void TaskState::Fail(std::exception_ptr cause) {
    if (IsDone()) return;
    // Rethrowing is the way to learn the type. A CancelledError leaves the cause null, which
    // selects Cancelled below.
    try {
        std::rethrow_exception(cause);
    } catch (const CancelledError&) {
        cause = nullptr;
    } catch (...) {
    }
    error = cause;
    Finish(error ? TaskStatus::Faulted : TaskStatus::Cancelled);
}

void TaskState::Rethrow() {
    isObserved = true;
    if (status == TaskStatus::Faulted) std::rethrow_exception(error);
    if (status == TaskStatus::Cancelled) throw CancelledError();
}

void TaskState::Then(std::move_only_function<void()> continuation) {
    if (IsDone()) {
        continuation();
    } else {
        continuations.push_back(std::move(continuation));
    }
}

void TaskState::SetNextOwner(std::optional<Lifetime> owner) {
    nextOwner = owner;
}

void TaskState::Start(std::coroutine_handle<> coroutine, std::optional<Lifetime> itsOwner) {
    frame = coroutine;
    owner = itsOwner.value_or(nextOwner.value_or(Lifetime::Forever()));
    // Used up before the body runs, so that tasks started inside it do not inherit this owner.
    nextOwner.reset();
    Coroutines().push_back(shared_from_this());
}

void TaskState::DestroyFrame() {
    // The polled wait lives inside the frame, so the pointer must not outlast it.
    polled = nullptr;
    isSuspended = false;
    // The handle is cleared first, so destructors that lead back here find no frame to destroy
    // again.
    if (frame) std::exchange(frame, nullptr).destroy();
}

void TaskState::Retire() {
    const auto keepAlive = shared_from_this();
    DestroyFrame();
    // Most tasks end before a later one starts. Letting go now reports an unobserved fault without delay.
    if (auto& all = Coroutines(); !all.empty() && all.back().get() == this) all.pop_back();
    // A stop asked for while the coroutine ran wins over its result. Waiters then see a
    // cancellation, so an error can only be reported.
    if (isStopped) {
        if (error) ReportException(error, "Unhandled error in a stopped task");
        Finish(TaskStatus::Cancelled);
    } else if (error) {
        Fail(error);
    } else {
        Finish(TaskStatus::Succeeded);
    }
}

void TaskState::Stop() {
    if (IsDone()) return;
    isStopped = true;
    // A running coroutine cannot be destroyed: it is dropped at its next wait.
    if (frame && !isSuspended) return;

    const auto keepAlive = shared_from_this();
    // Stopping the inner task runs its continuations, one of which resumes this task; with the
    // flag down, Resume ignores it.
    isSuspended = false;
    const auto inner = awaited.lock();
    const bool isNested = inner && inner->frame && inner->owner == owner && owner != Lifetime::Forever();
    // The count drops for any awaited task, but only a coroutine of the same owner is stopped.
    // With two waiters, stopping one leaves 1 and the inner task runs on; stopping the second
    // gives 0 and ends it.
    if (inner && --inner->waiterCount == 0 && isNested) inner->Stop();
    DestroyFrame();
    Finish(TaskStatus::Cancelled);
}

void TaskState::Await(TaskState& other) {
    isSuspended = true;
    awaited = other.weak_from_this();
    ++other.waiterCount;
    // Held weakly, so a pending wait does not keep a dropped waiter alive.
    other.Then([self = weak_from_this()] {
        if (const auto waiter = self.lock()) waiter->Resume();
    });
}

void TaskState::Await(PolledWait& wait) {
    isSuspended = true;
    polled = &wait;
}

void TaskState::Resume() {
    if (!isSuspended) return;
    if (IsAbandoned()) return Stop();
    // Cleared before resuming, because the coroutine may reach its next wait inside the call and
    // set these again.
    isSuspended = false;
    polled = nullptr;
    awaited.reset();
    frame.resume();
}

void TaskState::ResumePolled() {
    auto& all = Coroutines();
    // By index: resuming starts and retires tasks.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i]->isSuspended) continue;
        // A copy, since resuming may reallocate the list or remove the task from it.
        const auto task = all[i];
        if (task->IsAbandoned() || (task->polled && task->polled->IsOver())) task->Resume();
    }
    // One at a time: a state's destructor may log, and a log handler may start a task.
    for (std::size_t i = all.size(); i-- > 0;) {
        if (i >= all.size() || all[i]->frame) continue;
        // Moved out so that the destructor runs after the erase, when the list is whole again.
        const auto finished = std::move(all[i]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TaskState::DropAll() {
    // Destroying frames can start new tasks, so this repeats until none are left.
    while (!Coroutines().empty()) {
        const auto tasks = std::exchange(Coroutines(), {});
        // All flags go down before the first frame does, so a destructor that finishes one task
        // cannot resume another.
        for (const auto& task : tasks) task->isSuspended = false;
        for (const auto& task : tasks) {
            task->DestroyFrame();
            task->continuations.clear();
            if (!task->IsDone()) task->status = TaskStatus::Cancelled;
        }
    }
}

}  // namespace sw::detail

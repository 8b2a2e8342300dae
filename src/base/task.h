#pragma once

#include "base/cancellation.h"
#include "base/error.h"
#include "base/main_loop.h"
#include "base/task_state.h"

namespace sw {

/// A handle to a task of any result type. Copies refer to the same task; an empty handle counts as finished.
class AnyTask {
public:
    AnyTask() = default;

    /// Whether the handle refers to a task at all.
    explicit operator bool() const { return state != nullptr; }
    bool IsDone() const { return !state || state->IsDone(); }
    bool IsSucceeded() const { return Is(detail::TaskStatus::Succeeded); }
    bool IsFaulted() const { return Is(detail::TaskStatus::Faulted); }
    bool IsCancelled() const { return Is(detail::TaskStatus::Cancelled); }
    /// What a faulted task threw. Asking counts as handling it.
    std::exception_ptr Exception() const;

    /// Ends the task as cancelled: it never resumes, nor does a task of the same owner that only it awaits.
    void Stop() const;
    /// Runs `action` when the task ends in any way, at once if it has.
    void Then(Owner owner, std::move_only_function<void()> action) const;

    bool operator==(const AnyTask&) const = default;

protected:
    explicit AnyTask(std::shared_ptr<detail::TaskState> itsState) : state(std::move(itsState)) {}
    bool Is(detail::TaskStatus status) const { return state && state->status == status; }
    void ThrowUnlessSucceeded() const;

    std::shared_ptr<detail::TaskState> state;
};

/// A coroutine that starts at once and runs to its first real wait; also the result of a `TaskSource`.
///
/// - Those who await a task go on inside the call that finishes it. Awaiting a finished task does not yield.
/// - A task whose handle is dropped keeps running, and what escapes it is reported.
/// - A member coroutine of a `Tracked` class belongs to its object. Once that is gone it never resumes, and those who
///   await it get `CancelledError`.
/// - Take parameters by value. Never call a capturing coroutine lambda directly: use `Spawn`.
template <class T = void>
class Task : public AnyTask {
public:
    struct promise_type : detail::PromiseResult<T> {
        template <class... Params>
        explicit promise_type(Params&... params) {
            this->state = std::make_shared<detail::TaskResult<T>>();
            this->state->Start(std::coroutine_handle<promise_type>::from_promise(*this), this->OwnerAmong(params...));
        }
        Task get_return_object() { return Task(this->state); }
    };

    Task() = default;

    /// Throws what the task threw, `CancelledError`, or `InvalidOperationError` when it has not finished.
    T Result() const {
        if constexpr (std::is_void_v<T>) {
            if (state) ThrowUnlessSucceeded();
        } else {
            ThrowUnlessSucceeded();
            auto& value = *static_cast<detail::TaskResult<T>&>(*state).value;
            if constexpr (std::is_copy_constructible_v<T>) {
                return value;
            } else {
                return std::move(value);
            }
        }
    }

    struct Awaiter;
    Awaiter operator co_await() const { return {*this}; }

private:
    template <class>
    friend class TaskSource;
    using AnyTask::AnyTask;
};

template <class T>
struct Task<T>::Awaiter {
    Task task;

    bool await_ready() const { return task.IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        waiter.promise().state->Await(*task.state);
    }
    T await_resume() const { return task.Result(); }
};

/// Makes a task of a callback. Copies share it. The first outcome counts and later ones are ignored.
/// Any thread may set it; off the main thread the outcome arrives with the next frame, and the call returns true.
template <class T = void>
class TaskSource {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    Task<T> GetTask() const { return Task<T>(state); }
    bool IsDone() const { return state->IsDone(); }

    bool SetResult(Value value) const {
        return Settle([value = std::move(value)](detail::TaskResult<T>& task) mutable {
            task.value.emplace(std::move(value));
            task.Finish(detail::TaskStatus::Succeeded);
        });
    }
    bool SetResult() const
        requires std::is_void_v<T>
    {
        return SetResult({});
    }
    bool SetException(std::exception_ptr error) const {
        return Settle([error](detail::TaskState& task) { task.Fail(error); });
    }
    bool SetCancelled() const {
        return Settle([](detail::TaskState& task) { task.Finish(detail::TaskStatus::Cancelled); });
    }

private:
    template <class Outcome>
    bool Settle(Outcome outcome) const {
        auto settle = [task = state, outcome = std::move(outcome)]() mutable {
            if (task->IsDone()) return false;
            outcome(*task);
            return true;
        };
        if (MainLoop::IsCurrentThread()) return settle();
        MainLoop::Post(std::move(settle));
        return true;
    }

    std::shared_ptr<detail::TaskResult<T>> state = std::make_shared<detail::TaskResult<T>>();
};

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
    co_return std::move(value);
}

/// Runs a coroutine lambda as a task of `owner`, and keeps its captures alive until it ends.
template <class Lambda>
std::invoke_result_t<Lambda&> Spawn(Owner owner, Lambda lambda) {
    const auto closure = std::make_shared<Lambda>(std::move(lambda));
    struct NextOwner {
        explicit NextOwner(Lifetime life) { detail::TaskState::SetNextOwner(life); }
        ~NextOwner() { detail::TaskState::SetNextOwner(std::nullopt); }
    } const nextOwner(owner.life);
    auto task = (*closure)();
    task.Then(Lifetime::Forever(), [closure] {});
    return task;
}

template <class Lambda>
std::invoke_result_t<Lambda&> Spawn(Lambda lambda) {
    return Spawn(Lifetime::Forever(), std::move(lambda));
}

/// `co_await WaitUntil([&] { return ready; })`: goes on at once if the condition holds, else asks once a frame.
/// Allocates nothing.
template <class Condition>
class [[nodiscard]] WaitUntil final : detail::PolledWait {
public:
    explicit WaitUntil(Condition itsCondition) : condition(std::move(itsCondition)) {}

    bool await_ready() { return condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        waiter.promise().state->Await(*static_cast<PolledWait*>(this));
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }

private:
    bool IsOver() override {
        try {
            return condition();
        } catch (...) {
            error = std::current_exception();
            return true;
        }
    }

    Condition condition;
    std::exception_ptr error;
};

/// `co_await NextFrame()`: goes on in the task step of the next frame. Allocates nothing.
class [[nodiscard]] NextFrame final : detail::PolledWait {
public:
    NextFrame();

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        waiter.promise().state->Await(*static_cast<PolledWait*>(this));
    }
    void await_resume() const {}

private:
    bool IsOver() override;

    std::int64_t frame;
};

/// `co_await Sleep(seconds, token)`: waits on real time like `Delay`, but a cancellation ends it early instead of
/// throwing. Gives true when the whole time has passed, false when the token cut it short. Allocates nothing, so that
/// a loop that runs for as long as the game does can wait with it.
class [[nodiscard]] Sleep final : detail::PolledWait {
public:
    explicit Sleep(double seconds, CancellationToken token = {});

    bool await_ready() { return IsOver(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        waiter.promise().state->Await(*static_cast<PolledWait*>(this));
    }
    bool await_resume() const { return !token.IsCancelled(); }

private:
    bool IsOver() override;

    double due;
    CancellationToken token;
};

/// Waits on real time: not at all for 0, for ever if negative. A cancellation is seen in the next task step.
[[nodiscard]] Task<> Delay(double seconds, CancellationToken token = {});
/// Waits on scaled game time, and always at least until the next frame.
[[nodiscard]] Task<> GameDelay(double seconds, CancellationToken token = {});

/// Gives the index of the first task to end in any way (the lowest, if several have). The others keep running.
[[nodiscard]] Task<std::size_t> WhenAny(std::vector<AnyTask> tasks);
/// Ends when all have, with the first fault in list order, or else cancelled if any was.
[[nodiscard]] Task<> WhenAll(std::vector<AnyTask> tasks);

}  // namespace sw

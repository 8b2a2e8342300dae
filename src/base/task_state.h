#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/ref.h"

// The machinery behind base/task.h.
namespace sw::detail {

enum class TaskStatus { Pending, Succeeded, Faulted, Cancelled };

/// A wait that the main loop polls once a frame. It lives in the waiting coroutine's frame.
class PolledWait {
public:
    virtual bool IsOver() = 0;

protected:
    ~PolledWait() = default;
};

/// What a task's handles, its coroutine and its completion source share.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    /// Reports a fault that nobody looked at.
    virtual ~TaskState();

    bool IsDone() const { return status != TaskStatus::Pending; }
    /// Both run the continuations before they return, and do nothing on a finished task.
    void Finish(TaskStatus result);
    void Fail(std::exception_ptr cause);
    void Rethrow();
    /// Runs at once on a finished task.
    void Then(std::move_only_function<void()> continuation);

    void Start(std::coroutine_handle<> coroutine, std::optional<Lifetime> itsOwner);
    /// The coroutine ran to its end: frees its frame, then finishes.
    void Retire();
    void Stop();
    void Await(TaskState& other);
    void Await(PolledWait& wait);

    /// The owner of the next coroutine to start, which has no `this` to take it from.
    static void SetNextOwner(std::optional<Lifetime> owner);
    static void ResumePolled();
    static void DropAll();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool isObserved = false;

private:
    bool IsAbandoned() const { return isStopped || !owner.IsAlive(); }
    void Resume();
    void DestroyFrame();

    std::vector<std::move_only_function<void()>> continuations;
    std::coroutine_handle<> frame;
    Lifetime owner = Lifetime::Forever();
    std::weak_ptr<TaskState> awaited;
    PolledWait* polled = nullptr;
    int waiterCount = 0;
    bool isSuspended = false;
    bool isStopped = false;
};

template <class T>
struct TaskResult final : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Retire : std::suspend_always {
            TaskState* state;
            void await_suspend(std::coroutine_handle<>) noexcept { state->Retire(); }
        };
        return Retire{{}, state.get()};
    }
    void unhandled_exception() { state->error = std::current_exception(); }

    std::shared_ptr<TaskState> state;

protected:
    /// A member coroutine of a `Tracked` class is owned by its object.
    template <class First, class... Rest>
    static std::optional<Lifetime> OwnerAmong(First& first, Rest&...) {
        if constexpr (std::is_convertible_v<First*, const Tracked*>) {
            return LifeOf(&first);
        } else {
            return std::nullopt;
        }
    }
    static std::optional<Lifetime> OwnerAmong() { return std::nullopt; }
};

template <class T>
struct PromiseResult : PromiseBase {
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskResult<T>&>(*state).value.emplace(std::forward<U>(value));
    }
};

template <>
struct PromiseResult<void> : PromiseBase {
    void return_void() {}
};

}  // namespace sw::detail

#pragma once

#include <coroutine>
#include <functional>

#include "base/task.h"
#include "engine/net/http.h"

// Lets a coroutine of ours wait for an operation of the platform, and lets other code run something when it ends.
namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Async {

/// Waits for any operation; it yields nothing, also when the operation failed or was cancelled.
class AsyncOperationAwaiter {
public:
    explicit AsyncOperationAwaiter(AnyTask itsOperation) : operation(std::move(itsOperation)) {}

    bool IsCompleted() const { return operation.IsDone(); }
    /// Runs `continuation` when the operation ends, at once if it has; never once `owner` is gone.
    void OnCompleted(std::move_only_function<void()> continuation, Owner owner = Lifetime::Forever()) const {
        operation.Then(owner, std::move(continuation));
    }

    bool await_ready() const { return IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        // Ends however the operation ends, so that the waiter goes on in any case.
        completion = WhenAny({operation});
        Task<std::size_t>::Awaiter{completion}.await_suspend(waiter);
    }
    void await_resume() const {}

private:
    AnyTask operation;
    Task<std::size_t> completion;
};

/// Waits for a request's send operation, and yields the finished request's answer.
class WebRequestAwaiter {
public:
    explicit WebRequestAwaiter(Task<HttpResponse> itsOperation) : operation(std::move(itsOperation)) {}

    bool IsCompleted() const { return operation.IsDone(); }
    void OnCompleted(std::move_only_function<void()> continuation, Owner owner = Lifetime::Forever()) const {
        operation.Then(owner, std::move(continuation));
    }
    /// Throws `InvalidOperationError` before the operation has ended.
    HttpResponse GetResult() const { return operation.Result(); }

    bool await_ready() const { return IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        Task<HttpResponse>::Awaiter{operation}.await_suspend(waiter);
    }
    HttpResponse await_resume() const { return GetResult(); }

private:
    Task<HttpResponse> operation;
};

struct AsyncExtensionMethods {
    /// `co_await AsyncExtensionMethods::GetAwaiter(Http::Send(request))`.
    static WebRequestAwaiter GetAwaiter(Task<HttpResponse> operation) {
        return WebRequestAwaiter(std::move(operation));
    }
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Async

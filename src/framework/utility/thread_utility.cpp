/*
 * Passes work to the main thread and logs the runs of named methods. Callbacks from other threads
 * gather in one shared queue, which a post to the main loop or a direct call to
 * InvokeAwaitingCallbacks empties. The two run functions share LogStart and LogEnd, and what a
 * method throws ends in the log rather than with the caller.
 */
#include "framework/utility/thread_utility.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "base/immortal.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

// Linux allows 16 bytes with the terminating zero; pthread_setname_np refuses a longer name.
constexpr std::size_t maxThreadNameBytes = 15;

// `mutex` guards only `awaitingCallbacks`; the two atomics are read without it. A `mainThreadId`
// of 0 means that none was recorded.
struct Dispatcher {
    std::atomic<pid_t> mainThreadId = 0;
    std::atomic<bool> wasDispatched = false;
    std::mutex mutex;
    std::vector<std::function<void()>> awaitingCallbacks;
};

Dispatcher& TheDispatcher() {
    static Immortal<Dispatcher> dispatcher;
    return *dispatcher;
}

bool LogStart(const std::string& name, bool hasMethod) {
    if (hasMethod) {
        Log::InfoFormat("[Thread / {0}] Started", name);
    } else {
        Log::Error("Target method passed to the thread is null");
    }
    return hasMethod;
}

void LogEnd(const std::string& name, const std::exception_ptr& error) {
    const char* result = "Success";
    // Rethrowing lets the handlers sort the error by type, and CancelledError has to come before
    // the catch-all. A null error reaches neither and leaves "Success".
    try {
        if (error) std::rethrow_exception(error);
    } catch (const CancelledError& abort) {
        // True for an abort raised with std::throw_with_nested, whose exception also derives from
        // std::nested_exception.
        const bool isNested = dynamic_cast<const std::nested_exception*>(&abort) != nullptr;
        result = isNested ? "Aborted with nested exception" : "Aborted";
        Log::ErrorFormat(isNested ? "Thread aborted with nested exception while executing {0}"
                                  : "Thread aborted while executing {0}",
                         name);
    } catch (...) {
        result = "Unexpected error";
        Log::ErrorFormat("Exception while executing thread:\n{0}", MessageOf(error));
    }
    Log::InfoFormat("[Thread / {0}] Result: {1}", name, result);
}

}  // namespace

void ThreadUtility::SetMainThreadId() {
    TheDispatcher().mainThreadId = gettid();
}

bool ThreadUtility::IsMainThread() {
    const pid_t recorded = TheDispatcher().mainThreadId;
    return recorded != 0 ? gettid() == recorded : MainLoop::IsCurrentThread();
}

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    Dispatcher& dispatcher = TheDispatcher();
    if (IsMainThread()) {
        if (!dispatcher.wasDispatched) {
            Log::Warning(
                "The main-thread dispatcher was never called. Invoke ThreadUtility.InvokeAwaitingCallbacks or install "
                "IComponentHostService.");
        }
        // Runs ahead of anything still queued, and what it throws reaches the caller.
        return callback();
    }
    // The empty check and the push share one lock, so one post serves a batch: of three callbacks
    // queued before a drain, only the first posts.
    const std::scoped_lock lock(dispatcher.mutex);
    // The host service drains the queue too, but there is none while the start waits or after a stop.
    if (dispatcher.awaitingCallbacks.empty()) MainLoop::Post(&InvokeAwaitingCallbacks);
    dispatcher.awaitingCallbacks.push_back(std::move(callback));
}

void ThreadUtility::InvokeAwaitingCallbacks() {
    Dispatcher& dispatcher = TheDispatcher();
    dispatcher.wasDispatched = true;
    std::unique_lock lock(dispatcher.mutex);
    // Taken out under the lock but run without it, so a slow callback does not block threads that
    // queue more. What they add waits for the next drain.
    const auto callbacks = std::exchange(dispatcher.awaitingCallbacks, {});
    lock.unlock();
    for (const auto& callback : callbacks) Guarded(callback);
}

std::jthread ThreadUtility::RunMethodInThread(std::string name, std::function<void(std::stop_token)> method) {
    if (!LogStart(name, bool(method))) return {};
    return std::jthread([name = std::move(name), method = std::move(method)](std::stop_token stop) {
        pthread_setname_np(pthread_self(), name.substr(0, maxThreadNameBytes).c_str());
        std::exception_ptr error;
        // An exception that left the thread's function would end the process through
        // std::terminate.
        try {
            method(stop);
        } catch (...) {
            error = std::current_exception();
        }
        LogEnd(name, error);
    });
}

Task<> ThreadUtility::RunMethodInThreadAsync(std::string name, std::function<Task<>()> method) {
    if (!LogStart(name, bool(method))) co_return;
    std::exception_ptr error;
    try {
        co_await method();
    } catch (...) {
        error = std::current_exception();
    }
    LogEnd(name, error);
}

}  // namespace sw::Halvex

#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "base/task.h"

namespace sw::Halvex {

class ThreadUtility {
public:
    /// Until this is called, the main thread is the process's first.
    static void SetMainThreadId();
    static bool IsMainThread();

    /// At once on the main thread. From any other it runs in the next frame, whether or not the services are running.
    static void ExecuteOnMainThread(std::function<void()> callback);
    /// Runs what is queued, in order. What a callback throws is reported.
    static void InvokeAwaitingCallbacks();

    /// Logs the start and the outcome under `name`. A method aborts by throwing `CancelledError`.
    /// Dropping the thread asks it to stop and waits for it.
    [[nodiscard]] static std::jthread RunMethodInThread(std::string name, std::function<void(std::stop_token)> method);
    /// The same for a coroutine. Tasks belong to the main loop, so that is where it runs.
    static Task<> RunMethodInThreadAsync(std::string name, std::function<Task<>()> method);
};

}  // namespace sw::Halvex

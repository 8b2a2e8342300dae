/*
 * Carries actions from any thread to the one that calls `RunTasks`, through a list behind a mutex.
 * `RunTasks` empties the list, runs the actions in the order of posting, and then resumes waiting
 * tasks.
 */
#include "base/main_loop.h"

#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

#include "base/error.h"
#include "base/immortal.h"
#include "base/task_state.h"

namespace sw {
namespace {

struct Inbox {
    std::vector<std::move_only_function<void()>> Take() {
        const std::scoped_lock lock(mutex);
        // Taking the whole list frees the lock before any action runs, so an action may call
        // `Post`; the new one waits for the next `RunTasks`.
        return std::exchange(actions, {});
    }

    std::mutex mutex;
    std::vector<std::move_only_function<void()>> actions;
};

Inbox& TheInbox() {
    static Immortal<Inbox> inbox;
    return *inbox;
}

}  // namespace

bool MainLoop::IsCurrentThread() {
    // On Linux the first thread's id equals the process id. Each thread asks once and keeps the
    // answer.
    thread_local const bool isFirstThread = gettid() == getpid();
    return isFirstThread;
}

void MainLoop::Post(std::move_only_function<void()> action) {
    Inbox& inbox = TheInbox();
    const std::scoped_lock lock(inbox.mutex);
    inbox.actions.push_back(std::move(action));
}

void MainLoop::RunTasks() {
    for (auto& action : TheInbox().Take()) Guarded(action);
    detail::TaskState::ResumePolled();
}

void MainLoop::DropAll() {
    TheInbox().Take();
    detail::TaskState::DropAll();
}

}  // namespace sw

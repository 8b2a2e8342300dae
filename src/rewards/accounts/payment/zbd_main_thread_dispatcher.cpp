#include "rewards/accounts/payment/zbd_main_thread_dispatcher.h"

#include <list>
#include <mutex>

#include "base/immortal.h"

namespace sw::ZBD {
namespace {

struct ExecutionQueue {
    std::mutex mutex;
    std::list<std::function<void()>> actions;
};

ExecutionQueue& TheQueue() {
    static Immortal<ExecutionQueue> executionQueue;
    return *executionQueue;
}

/// Empty when nothing waits.
std::function<void()> Dequeue() {
    ExecutionQueue& queue = TheQueue();
    const std::scoped_lock lock(queue.mutex);
    if (queue.actions.empty()) return {};
    std::function<void()> action = std::move(queue.actions.front());
    queue.actions.pop_front();
    return action;
}

}  // namespace

void ZBDMainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    ExecutionQueue& queue = TheQueue();
    const std::scoped_lock lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

void ZBDMainThreadDispatcher::OnCreated() {
    if (instance) return Object().Destroy();
    instance = this;
}

void ZBDMainThreadDispatcher::OnFrame() {
    while (const auto action = Dequeue()) Guarded(action);
}

}  // namespace sw::ZBD

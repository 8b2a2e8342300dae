#include "base/work_pool.h"

#include <algorithm>

#include <sched.h>

namespace sw {
namespace {

/// Each thread that allocates keeps a heap of its own, so more threads cost memory that the few jobs of a frame do
/// not win back.
constexpr unsigned mostThreads = 4;

/// Those that the process may run on, which may be fewer than the machine has: more threads than those would only
/// take turns with the main thread.
unsigned UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::thread::hardware_concurrency();
}

}  // namespace

WorkPool& WorkPool::Shared() {
    static WorkPool pool(static_cast<int>(std::clamp(UsableCores(), 2u, mostThreads + 1) - 1));
    return pool;
}

WorkPool::WorkPool(int threadCount) {
    for (int started = 0; started < std::max(threadCount, 1); ++started) {
        threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
}

WorkPool::~WorkPool() {
    for (std::jthread& thread : threads) thread.request_stop();
    threads.clear();
}

void WorkPool::Push(std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void WorkPool::Serve(const std::stop_token& stop) {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, stop, [this] { return !jobs.empty(); });
            if (stop.stop_requested()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace sw

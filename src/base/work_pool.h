#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace sw {

/// Threads for work whose only effect is its result, such as painting a picture: the main thread hands a job over,
/// goes on, and collects the result when it needs it. A job must own what it reads.
class WorkPool {
public:
    /// A thread for each core that the process may use but the main thread's, up to a few, started on first use.
    static WorkPool& Shared();

    explicit WorkPool(int threadCount);
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;
    /// Waits for the jobs under way. Those not yet begun never run, and their futures hold a broken promise.
    ~WorkPool();

    /// The future holds what `job` returns, or what it throws.
    template <class Job>
    std::future<std::invoke_result_t<Job&>> Run(Job job) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job&>()>>(std::move(job));
        auto result = task->get_future();
        Push([task] { (*task)(); });
        return result;
    }

private:
    void Push(std::function<void()> job);
    void Serve(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::function<void()>> jobs;
    /// Last, so that the threads end before what they use.
    std::vector<std::jthread> threads;
};

}  // namespace sw

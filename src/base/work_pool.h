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

#include "base/task.h"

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

/// Runs `job` on the shared pool as a task, which goes on in the main loop with what `job` returned or threw. The
/// job must own what it reads; a job that the pool drops at shut-down leaves its task pending.
template <class Job>
Task<std::invoke_result_t<Job&>> RunOnWorkPool(Job job) {
    using Result = std::invoke_result_t<Job&>;
    using Source = TaskSource<Result>;
    Source finished;
    Task<Result> task = finished.GetTask();
    WorkPool::Shared().Run([finished = std::move(finished), job = std::move(job)]() mutable {
        // The source goes to the main loop with the outcome, so that the task's state never ends on this thread.
        const auto settle = [&finished](auto outcome) {
            MainLoop::Post(
                [finished = std::move(finished), outcome = std::move(outcome)]() mutable { outcome(finished); });
        };
        try {
            if constexpr (std::is_void_v<Result>) {
                job();
                settle([](const Source& source) { source.SetResult(); });
            } else {
                settle([value = job()](const Source& source) mutable { source.SetResult(std::move(value)); });
            }
        } catch (...) {
            settle([error = std::current_exception()](const Source& source) { source.SetException(error); });
        }
    });
    return task;
}

}  // namespace sw

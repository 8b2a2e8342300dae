#pragma once

#include <future>
#include <vector>

#include "base/work_pool.h"

namespace sw::test {

/// Keeps every thread of the shared work pool busy until released, so that the pictures added meanwhile are still
/// being painted when the test looks.
class HeldWorkers {
public:
    HeldWorkers() {
        const std::shared_future<void> open = gate.get_future().share();
        // More than the pool has threads: the jobs after them wait in line.
        for (int i = 0; i < 8; ++i) held.push_back(WorkPool::Shared().Run([open] { open.wait(); }));
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers() { Release(); }

    /// Returns once the threads are free again; what waited behind them may still be under way.
    void Release() {
        if (isReleased) return;
        isReleased = true;
        gate.set_value();
        for (std::future<void>& job : held) job.wait();
    }

private:
    std::promise<void> gate;
    std::vector<std::future<void>> held;
    bool isReleased = false;
};

}  // namespace sw::test

#include "base/heap.h"

#include <cstdlib>

#include <malloc.h>

#include "base/immortal.h"
#include "base/work_pool.h"

namespace sw {
namespace {

/// Its thread allocates before any other, and so makes the second heap; the heaps are not counted again after that.
WorkPool& MakeOwnHeap() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 2);
#endif
    static Immortal<WorkPool> worker(1);
    worker
        ->Run([] {
            void* volatile allocation = std::malloc(1);
            std::free(allocation);
        })
        .wait();
    return *worker;
}

WorkPool& OwnHeapWorker() {
    static WorkPool& worker = MakeOwnHeap();
    return worker;
}

}  // namespace

void LimitHeaps() {
    OwnHeapWorker();
}

std::future<void> RunWithOwnHeap(std::function<void()> job) {
    return OwnHeapWorker().Run(std::move(job));
}

}  // namespace sw

#include "base/heap.h"

#include <cstdlib>

#include <malloc.h>

#include "base/immortal.h"
#include "base/work_pool.h"

namespace sw {
namespace {

/// Blocks from this size up are mapped on their own and go back to the system when freed. A heap would otherwise keep
/// them once the first was freed, and one heap cannot reuse what the other holds.
constexpr int ownMappingBytes = 128 * 1024;
/// Free room at the top of a heap from which it gives the rest back to the system, as by default.
constexpr int trimmedTopBytes = 128 * 1024;
/// Free room at the top of a heap that it keeps while asked to: as much as a drawn frame's parts take at a time.
constexpr int keptTopBytes = 16 * 1024 * 1024;

/// Its thread allocates before any other, and so makes the second heap; the heaps are not counted again after that.
WorkPool& MakeOwnHeap() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, ownMappingBytes);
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

void KeepHeapTops(bool keep) {
#ifdef M_TRIM_THRESHOLD
    mallopt(M_TRIM_THRESHOLD, keep ? keptTopBytes : trimmedTopBytes);
#endif
}

}  // namespace sw

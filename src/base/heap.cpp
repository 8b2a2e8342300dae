#include "base/heap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

void ReleasePages(void* begin, std::size_t bytes) {
    static const auto pageBytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // Pages that the block shares with its neighbours or with the heap's own records stay.
    const std::uintptr_t first = (start + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t end = (start + bytes) & ~(pageBytes - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace sw

#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace sw {

/// Keeps the process to two heaps: the main thread's, and that of the thread behind `RunWithOwnHeap`, which other
/// threads share with it or with the main thread. Those allocate seldom and briefly, and a heap of their own would
/// keep for good the memory that they once used; large blocks, such as pictures, are mapped on their own for the
/// same reason. Call it first thing in `main`.
void LimitHeaps();

/// Runs `job` on a thread that has a heap of its own unless others share it, for work that allocates heavily while
/// the main thread does too: in one heap, each would wait for the other's lock. One job at a time; the future holds
/// what `job` throws.
std::future<void> RunWithOwnHeap(std::function<void()> job);

/// While kept, the heaps keep up to a few MiB freed at their tops rather than give it back to the system, for work
/// that takes and frees much memory again and again: each page given back and taken again costs a fault. Once no
/// longer kept, a heap gives that room back as it next frees a large block.
void KeepHeapTops(bool keep);

/// Gives back to the system the whole pages that lie between `begin` and `begin + bytes`, inside one block of the
/// heap; they then read as zeros. For a large block that is copied piece by piece before it is freed, so that the
/// block and its copy are never both whole.
void ReleasePages(void* begin, std::size_t bytes);

}  // namespace sw

#pragma once

namespace sw {

/// Gives all threads one heap. Those beside the main thread allocate seldom and briefly, and a heap of their own would
/// keep for good the memory that they once used. Call it first thing in `main`.
void ShareOneHeap();

}  // namespace sw

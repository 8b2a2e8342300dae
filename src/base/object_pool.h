#pragma once

#include <cstddef>

namespace sw {

/// Room for the objects that the type tables make, side by side in blocks of one size each: a walk over many of them,
/// such as the components' calls in each frame, then reads memory in order instead of hopping across the heap. Each
/// object begins a cache line. Freed room is kept for the next object of its size and not given back. Any thread.
namespace ObjectPool {

/// The largest size kept in blocks; larger objects come from the heap.
inline constexpr std::size_t largestPooled = 1024;
inline constexpr std::size_t lineSize = 64;

void* Allocate(std::size_t size);
/// `size` as given to `Allocate`.
void Free(void* object, std::size_t size) noexcept;

}  // namespace ObjectPool

/// An allocator over `ObjectPool`, for `std::allocate_shared`.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    explicit(false) PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    static_assert(alignof(T) <= ObjectPool::lineSize);

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectPool::Allocate(count * sizeof(T))); }
    void deallocate(T* object, std::size_t count) noexcept { ObjectPool::Free(object, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace sw

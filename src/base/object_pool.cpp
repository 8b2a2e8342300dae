/*
 * Serves small objects from 16 size classes under one mutex, with sizes rounded up to whole lines
 * of 64 bytes. `Allocate` first reuses the object freed last in the class, then cuts from the
 * class's current block, and takes a new block only when that runs out. `Free` puts the room at
 * the head of the class's list. Larger sizes bypass all this in both functions, so the two must
 * see the same size.
 */
#include "base/object_pool.h"

#include <array>
#include <mutex>

#include "base/immortal.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SW_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define SW_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define SW_POISON(address, size) static_cast<void>(0)
#define SW_UNPOISON(address, size) static_cast<void>(0)
#endif

namespace sw::ObjectPool {
namespace {

constexpr std::size_t classCount = largestPooled / lineSize;
/// Of the blocks that a size class takes from the heap at a time.
constexpr std::size_t blockSize = 16 * 1024;

// The link lies in the freed room itself, so the list needs no memory of its own. Even the
// smallest class has room for it.
struct FreeObject {
    FreeObject* next;
};

struct SizeClass {
    FreeObject* freed = nullptr;
    // Start of the part of the current block that was never handed out; `unusedSize` bytes remain
    // there.
    std::byte* unused = nullptr;
    std::size_t unusedSize = 0;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, classCount> classes;
};

/// Objects may be freed while statics are destroyed.
Pool& ThePool() {
    static Immortal<Pool> pool;
    return *pool;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 1024 gives 15. Size 0 would wrap round to a huge
// index, which is why the callers raise it to 1.
std::size_t ClassOf(std::size_t size) {
    return (size + lineSize - 1) / lineSize - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > largestPooled) return ::operator new(size, std::align_val_t(lineSize));
    const std::size_t rounded = (ClassOf(size) + 1) * lineSize;
    Pool& pool = ThePool();
    const std::scoped_lock lock(pool.mutex);
    SizeClass& sizeClass = pool.classes[ClassOf(size)];
    if (FreeObject* object = sizeClass.freed) {
        // Has to precede the read of `next`, since `Free` poisoned the link along with the rest.
        SW_UNPOISON(object, rounded);
        sizeClass.freed = object->next;
        return object;
    }
    // A remainder too small for one more object is left behind: 17 objects of 960 bytes fill 16320
    // of 16384 bytes, and 64 stay unused.
    if (sizeClass.unusedSize < rounded) {
        // Blocks are kept for good, like the room freed in them.
        sizeClass.unused = static_cast<std::byte*>(::operator new(blockSize, std::align_val_t(lineSize)));
        sizeClass.unusedSize = blockSize;
    }
    std::byte* object = sizeClass.unused;
    sizeClass.unused += rounded;
    sizeClass.unusedSize -= rounded;
    return object;
}

void Free(void* object, std::size_t size) noexcept {
    if (!object) return;
    if (size == 0) size = 1;
    if (size > largestPooled) {
        ::operator delete(object, std::align_val_t(lineSize));
        return;
    }
    Pool& pool = ThePool();
    const std::scoped_lock lock(pool.mutex);
    SizeClass& sizeClass = pool.classes[ClassOf(size)];
    auto* freed = static_cast<FreeObject*>(object);
    freed->next = sizeClass.freed;
    sizeClass.freed = freed;
    // Comes last, as the link must be written while the room may still be touched.
    SW_POISON(object, (ClassOf(size) + 1) * lineSize);
}

}  // namespace sw::ObjectPool

#include "support/allocations.h"

#include <cstddef>

namespace {
thread_local int allocations = 0;
}

// The sanitizer's allocator calls this if the program defines it.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

namespace sw::test {

int CountAllocations(FunctionRef<void()> action) {
    const int before = allocations;
    action();
    return allocations - before;
}

}  // namespace sw::test

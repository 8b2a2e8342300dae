/*
 * Counts a thread's allocations as the difference of a per-thread counter before and after the
 * action.
 */
#include "support/engine/allocations.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace sw::test {

int CountAllocations(FunctionRef<void()> action) {
    static thread_local int count = 0;
#if __has_feature(address_sanitizer)
    // Static, so that the hooks go in once; a second pair would count double.
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { ++count; }, [](const volatile void*) {});
#endif
    const int before = count;
    action();
    return count - before;
}

}  // namespace sw::test

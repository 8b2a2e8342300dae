#include "base/heap.h"

#include <malloc.h>

namespace sw {

void ShareOneHeap() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace sw

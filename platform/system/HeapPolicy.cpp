#include "platform/system/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepToFewHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kMostHeaps);
#endif
}

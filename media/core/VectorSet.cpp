#include "media/core/VectorSet.h"

VectorSet BestVectorSet() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor's own word, which also says whether the system saves the 256-bit registers.
    static const VectorSet best = __builtin_cpu_supports("avx2")    ? VectorSet::Avx2
                                  : __builtin_cpu_supports("ssse3") ? VectorSet::Ssse3
                                                                    : VectorSet::Portable;
    return best;
#else
    return VectorSet::Portable;
#endif
}

bool CanRun(VectorSet set) {
    return static_cast<int>(set) <= static_cast<int>(BestVectorSet());
}

#pragma once

// Whether the build's target is x86, whose vector loops are chosen among.
#if defined(__x86_64__) || defined(__i386__)
#define CASTORA_X86_VECTORS 1
#else
#define CASTORA_X86_VECTORS 0
#endif

// The x86 vector instructions that the loops over every pixel use where the processor has them. The build targets
// the baseline set, so each set's loops are compiled for it alone and chosen when the program runs; every set gives
// exactly the bytes of the portable loops.
// Each set's processors have the sets before it too.
enum class VectorSet { Portable, Ssse3, Avx2 };

// The best set that this processor runs; Portable where it has neither.
VectorSet BestVectorSet();
bool CanRun(VectorSet set);

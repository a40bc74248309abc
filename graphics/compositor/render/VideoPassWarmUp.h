#pragma once

#include "platform/gpu/GpuDevice.h"

class CXAVFrame;

// Has the renderer compile the machine code of the passes that show a video picture of this kind (its format and size,
// and whether it and the output are interlaced) before the card's context first draws one. For a producer's own
// thread, which holds no lock of the card's; the first call for each kind in a process does the work, and the others
// return once it is done.
//
// The software renderer compiles a program's machine code for each set of states at the first draw that uses it, in
// the context that draws, 50 to 120 ms each, and keeps what it compiled in its shader cache on disk. On the thread that
// composes, a video window's first picture would hold frames back by that. Drawn first through the same passes in a
// context beside the card's, which closes after, the picture leaves that machine code in the cache, and the card's
// context loads it at its own first draw instead. A driver without such a cache gains nothing.
void WarmUpVideoPasses(CGpuDevice& card, const CXAVFrame& picture, bool interlacedOutput);

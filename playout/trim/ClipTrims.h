#pragma once

#include "common/kit/TrimHandOff.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"

// Between the trim points of a program's clips and the trimmer's segments. Window thread; both take the lock.

// The clip's segment, or those of its whole trim group with its own selected.
TrimHandOff CollectTrimSegments(const CBlockItem& program, const CClipItem& clip);

// One segment or none trims the clip and takes it out of its group. Several make a group of the clips that they name;
// further segments of one clip become copies right after it. The control clients are told of the new values.
void ApplyTrimSegments(CBlockItem& program, CClipItem& clip, const CXTrimSegList& segments);

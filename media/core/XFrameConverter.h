#pragma once

#include "media/core/XAVFrame.h"
#include "media/core/XKeptAreas.h"

// The last step of every program frame, where the program puts its graphics over the picture. The player calls it
// on its own thread once for every output frame, also while idle or paused, and after that frame's events.
class CXFrameConverter {
public:
    virtual ~CXFrameConverter() = default;

    // Writes all of `output`, whose pixels are not initialised. Both frames have the standard's size and the player's
    // pixel format; YUV is limited-range, BT.601 for standard definition and BT.709 above it. `time` rises by one
    // frame from call to call. After false the player sends the bare picture. Where `output` holds the picture's own
    // pixels and `kept` is given, the picture's holder may have to show it again without these graphics: every area
    // that is then written is first kept there, before any of them is written.
    virtual bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) = 0;

    // Whether Convert may be given the picture's own pixels as `output`, which it then keys the graphics into, and
    // which it leaves as they were when it answers false. It is asked before each call, and may answer otherwise
    // from frame to frame.
    virtual bool KeysInPlace() const { return false; }

    // How many calls later a picture comes out. The player delays the sound by as many frames.
    virtual int GetLatencyFrames() const { return 0; }
};

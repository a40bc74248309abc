#pragma once

#include "media/core/XAVFrame.h"

// Takes the frames that an output or an input shows in a window.
class IPreviewSink {
public:
    virtual ~IPreviewSink() = default;

    // Called on an engine thread, one call at a time; it must not wait for the window thread. A copy of the frame
    // may be kept. Returns a MediaResult.
    virtual int DeliverFrame(const CXAVFrame& frame, RefTime time, RefTime duration) = 0;
};

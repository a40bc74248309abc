#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

#include <functional>

class CGfxObject;

// An item's picture as it was last drawn, and its place on the display.
struct DrawnPicture {
    CRect rect;
    GfxPixels pixels;
};

// Reads and draws an item's next picture on a thread of its own, because reading files, laying out text and decoding
// pictures take as long as an outsider makes them, and the thread that composes must not wait for that. Each look
// draws what the source holds then, and only the newest drawing waits to be taken, so a source that changes faster
// than it can be drawn skips to its newest state.
class CRedrawThread : public CWorkerThread {
public:
    // Draws the next picture, or gives none when there is nothing new. It runs on one thread at a time, and may give up
    // when the flag is set.
    using Drawing = std::function<std::optional<DrawnPicture>(const std::atomic<bool>& stop)>;

    CRedrawThread(const QString& name, Drawing drawing);
    ~CRedrawThread() override;

    // Draws in the calling thread. Only before Start.
    void DrawNow() { Draw(); }
    // Any thread: the thread draws, once more however often it is asked meanwhile.
    void Look() { Wake(); }
    bool HasDrawn() const;
    std::optional<DrawnPicture> TakeDrawn();

private:
    void Run() override;
    void Draw();

    const Drawing m_drawing;
    mutable std::mutex m_lock;
    std::optional<DrawnPicture> m_drawn;
};

// The pixels of the object in the rectangle of the layer that its drawing covers, both in display pixels.
DrawnPicture DrawOnLayer(CGfxObject& object, const CRect& layer, const CRect& rect);

#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/items/TextFeed.h"
#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

class CGfxObject;

// A fed text as it was last drawn: its place on the display and its picture.
struct DrawnText {
    CRect rect;
    GfxPixels pixels;
};

// Reads, lays out and draws a text or a paragraph fed from a file or a folder, on a thread of its own, whenever it is
// asked to look and there is something new. A file rewritten faster than it can be drawn skips to what it holds when
// the thread comes to read it, and only the newest drawing waits to be taken.
class CFedTextThread : public CWorkerThread {
public:
    // The object is a CGfxText or a CGfxParagraf. The layer's rectangle is in display pixels.
    CFedTextThread(std::unique_ptr<CGfxObject> object, const GfxTextSource& source, const CRect& layer);
    ~CFedTextThread() override;

    // Reads and draws the text in the calling thread, when there is something to read. Only before Start.
    void DrawNow() { DrawNews(); }
    // Any thread: the thread looks at the file, or moves on in the folder, and draws what it finds.
    void Look() { Wake(); }
    std::optional<DrawnText> TakeDrawn();

private:
    void Run() override;
    void DrawNews();
    template <class Object>
    void ReadNews(Object& object);

    const std::unique_ptr<CGfxObject> m_object; // the thread's own
    CTextFeed m_feed;
    const CRect m_layer;

    std::mutex m_lock;
    std::optional<DrawnText> m_drawn;
};

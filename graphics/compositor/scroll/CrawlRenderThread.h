#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/scroll/GRFXSurface.h"

class CGfxText;

// Draws each item of a crawl, or each line of a roll, into a surface. It gives up, with none, when the flag is set.
Surfaces RenderTextItems(CGfxText& text, const std::atomic<bool>& stop);

// Reads and draws one external text of a crawl or a roll, which is too slow for the thread that composes.
class CCrawlRenderThread : public CWorkerThread {
public:
    explicit CCrawlRenderThread(std::unique_ptr<CGfxText> text);
    ~CCrawlRenderThread() override;

    // The whole text, once; none until it is done.
    std::optional<Surfaces> TakeSurfaces();

private:
    void Run() override;

    const std::unique_ptr<CGfxText> m_text;
    std::mutex m_lock;
    std::optional<Surfaces> m_surfaces;
};

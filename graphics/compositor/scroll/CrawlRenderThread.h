#pragma once

#include "graphics/compositor/items/TextFeed.h"
#include "graphics/compositor/scroll/GRFXTextSurface.h"

class CGfxText;

// The surfaces of a crawl's or a roll's text: its items, drawn in pieces as they come into the window, then its
// animations and its pause marks. The text has been laid out; the surfaces keep it.
Surfaces RenderTextItems(std::unique_ptr<CGfxText> text, const ScrollPieces& pieces);

// Follows the file or the folder that feeds a crawl or a roll, and reads and lays out its texts, which is too slow for
// the thread that composes.
class CCrawlRenderThread : public CWorkerThread {
public:
    CCrawlRenderThread(std::unique_ptr<CGfxText> text, const ScrollPieces& pieces);
    ~CCrawlRenderThread() override;

    // Any thread, once started. The thread looks at the file, or moves on in the folder, and reads the text when the strip wants
    // more text; else it only remembers that there is news.
    void Look(bool wantsText);
    // A new text, once; none until one is ready.
    std::optional<Surfaces> TakeSurfaces();

private:
    void Run() override;
    void ReadNews();

    const std::unique_ptr<CGfxText> m_text; // the thread's own, which points at the file being read
    const ScrollPieces m_pieces;
    CTextFeed m_feed;
    bool m_news = false;
    std::atomic<bool> m_wantsText = false;

    std::mutex m_lock;
    std::optional<Surfaces> m_surfaces;
};

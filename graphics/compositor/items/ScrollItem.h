#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/compositor/scroll/CrawlRenderThread.h"
#include "graphics/compositor/scroll/GRFXScrollStrip.h"

// A crawl or a roll. Each text joins a strip, which draws it in pieces as they come into view, and whose visible part
// is copied into the texture every frame; the rest of a pixel is left to the card's filter. More text comes from a
// file, a folder or a command.
class CGRFXScrollItem : public CGRFXPlane {
public:
    CGRFXScrollItem(const PlaneSite& site, const CRect& rect, const CGfxText& text);
    ~CGRFXScrollItem() override;

    // The distance travelled over the strip's length.
    double GetEffectPos() const override { return m_progress; }
    void Resume() override { m_waiting = false; }
    void Pause() override { m_waiting = true; }
    void QueueContent(const QString& path, const LayerTags& tags) override;

private:
    void Refresh() override;
    void Tick(int64_t time) override;
    bool Describe(Sprite& sprite, const FrameRenderContext& context) const override;

    // Lays the text out in the calling thread. It joins the strip at the next tick.
    void AppendText(const CGfxText& text);
    void TakeNewText();
    void AddRun(Surfaces surfaces);
    void FastWrite(double distance, int64_t time);
    CSize GetTextureSize() const;

    const std::unique_ptr<CGfxText> m_text;
    const bool m_vertical;
    const ScrollPieces m_pieces;
    CGRFXScrollStrip m_strip;
    GfxPixels m_spare; // to draw the next field into
    std::unique_ptr<CCrawlRenderThread> m_reader; // for a text fed from a file or a folder

    std::mutex m_appendedLock;
    std::vector<Surfaces> m_appended;

    bool m_waiting = false; // paused, or the first text is still being read
    std::optional<int64_t> m_start;
    int64_t m_lastTick = 0;
    int64_t m_scrollTime = 0;
    double m_progress = 0;
};

#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/scroll/GRFXSurface.h"

#include <map>

class CGfxText;
class CGfxTextItem;
enum class ScrollAxis;

// How a crawl's or a roll's text is drawn in pieces: along the way it moves, in the window it moves through.
struct ScrollPieces {
    ScrollAxis axis;
    bool reverse = false;
    CSize window;     // of the destination that the strip draws on
    int ahead = 2048; // pixels that are drawn ahead of the window, in the direction the text moves
};

// The drawn text items of a crawl or a roll, however long: pieces of the text are drawn, on a thread of the surface's
// own, just before they come into the window, and forgotten once they have left it, so that it holds only what is in
// the window and a little ahead. The pieces at the edge where the text enters are drawn when it is made and kept, so
// the text, and each repetition of a looping one, enters without waiting.
//
// It is made on any thread but the one that composes; from then on it belongs to that one.
class CGRFXTextSurface : public CGRFXSurface {
public:
    // Along the way, a piece is this long.
    static constexpr int kPieceLength = 512;

    // Null when the text has nothing to draw. The text has its item rectangles computed, and the surface keeps it.
    static std::unique_ptr<CGRFXTextSurface> Create(std::unique_ptr<CGfxText> text, const ScrollPieces& pieces);
    ~CGRFXTextSurface() override;

    void DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t time,
                    CWrittenParts& written) const override;
    bool IsReadyFor(CSize destination, CPoint offset) const override;
    int64_t GetPixelCount() const override;

    struct Shared;

private:
    CGRFXTextSurface(const CRect& rect, std::shared_ptr<Shared> shared);
    // The pieces that the destination, with the surface moved by the offset, shows; empty for none. Asks for them, and
    // for those ahead, when they are not among the kept ones.
    std::pair<int64_t, int64_t> Want(CSize destination, CPoint offset) const;

    const std::shared_ptr<Shared> m_shared;
    std::unique_ptr<CWorkerThread> m_drawer;
};

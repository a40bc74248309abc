#include "graphics/compositor/scroll/GRFXTextSurface.h"

#include "graphics/compositor/WorkerReleaser.h"
#include "graphics/compositor/render/PixelViews.h"
#include "graphics/compositor/scroll/GRFXScrollStrip.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxText.h"

namespace {

using Range = std::pair<int64_t, int64_t>; // of pieces, the first and the one after the last

constexpr int64_t kLength = CGRFXTextSurface::kPieceLength;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

int64_t CeilDiv(int64_t value, int64_t divisor) {
    return -FloorDiv(-value, divisor);
}

bool Contains(const Range& outer, const Range& inner) {
    return inner.first >= outer.first && inner.second <= outer.second;
}

// A drawn item, and where it lies along the way.
struct Entry {
    int start;
    int end;
    CGfxTextItem* item;
};

} // namespace

struct CGRFXTextSurface::Shared {
    std::unique_ptr<CGfxText> text;
    ScrollPieces pieces;
    CRect rect;
    std::vector<Entry> entries; // by start
    int longest = 0;            // of the entries, along the way
    Range all;                  // that the text covers
    Range kept;                 // drawn when the surface was made, where the text enters

    std::mutex lock;
    std::map<int64_t, GfxPixels> drawn; // by index
    Range wanted;                       // besides the kept ones

    bool IsHorizontal() const { return pieces.axis == ScrollAxis::Horizontal; }
    std::pair<int, int> Along(const CRect& rect) const {
        return IsHorizontal() ? std::pair(rect.left, rect.right) : std::pair(rect.top, rect.bottom);
    }
    Range GetRange(int start, int end) const { return {FloorDiv(start, kLength), CeilDiv(end, kLength)}; }

    // In the text's own pixels: the piece's part of the surface that can come into the window.
    CRect GetPieceRect(int64_t index) const {
        const auto start = static_cast<int>(index * kLength);
        const CRect piece = IsHorizontal() ? CRect{start, 0, start + kPieceLength, pieces.window.cy}
                                           : CRect{0, start, pieces.window.cx, start + kPieceLength};
        return piece.Intersected(rect);
    }

    GfxPixels Draw(int64_t index) const {
        const CRect piece = GetPieceRect(index);
        GfxPixels pixels(piece.Width(), piece.Height());
        if (pixels.IsEmpty())
            return pixels;
        const GfxGraphicsRef graphics =
            BeginPicture(pixels.View(), static_cast<float>(-piece.left), static_cast<float>(-piece.top));
        const auto [start, end] = Along(piece);
        auto entry = std::ranges::lower_bound(entries, start - longest, {}, &Entry::start);
        for (; entry != entries.end() && entry->start < end; ++entry) {
            if (entry->end > start)
                entry->item->Draw(graphics);
        }
        return pixels;
    }

    // The next piece to be drawn, nearest first in the way the text moves; none when all are.
    std::optional<int64_t> FindMissing() {
        for (auto [first, last] = wanted; first < last; pieces.reverse ? --last : ++first) {
            const int64_t index = pieces.reverse ? last - 1 : first;
            if (!drawn.contains(index))
                return index;
        }
        return std::nullopt;
    }

    void ForgetUnwanted() {
        std::erase_if(drawn, [&](const auto& piece) {
            return !Contains(kept, {piece.first, piece.first + 1}) && !Contains(wanted, {piece.first, piece.first + 1});
        });
    }
};

namespace {

class CPieceDrawer : public CWorkerThread {
public:
    explicit CPieceDrawer(std::shared_ptr<CGRFXTextSurface::Shared> shared)
        : CWorkerThread("CG crawl pieces"), m_shared(std::move(shared)) {
        SetPriority(ThreadPriority::Lowest);
    }
    ~CPieceDrawer() override { Stop(); }

private:
    void Run() override {
        while (WaitForWake()) {
            while (!IsStopRequested() && DrawOne()) {
            }
        }
    }

    bool DrawOne() {
        std::unique_lock lock(m_shared->lock);
        m_shared->ForgetUnwanted();
        const std::optional<int64_t> index = m_shared->FindMissing();
        lock.unlock();
        if (!index)
            return false;
        GfxPixels pixels;
        try {
            pixels = m_shared->Draw(*index);
        } catch (const std::bad_alloc&) {
            // The piece is left out, rather than the scroll held for ever.
        }
        lock.lock();
        m_shared->drawn.insert_or_assign(*index, std::move(pixels));
        return true;
    }

    const std::shared_ptr<CGRFXTextSurface::Shared> m_shared;
};

} // namespace

std::unique_ptr<CGRFXTextSurface> CGRFXTextSurface::Create(std::unique_ptr<CGfxText> text,
                                                           const ScrollPieces& pieces) {
    auto shared = std::make_shared<Shared>();
    shared->pieces = pieces;
    const bool inRoll = pieces.axis == ScrollAxis::Vertical;
    std::optional<CRect> box;
    for (const auto& item : text->GetItems()) {
        const GfxTextItemKind kind = item->GetKind();
        if (kind != GfxTextItemKind::TextRun && kind != GfxTextItemKind::AutoSizeRun)
            continue;
        const CRect& line = item->GetLineRect();
        // An empty line of a roll still takes its height.
        const CRect rect = CRect::FromSize(line.TopLeft(), {std::max(std::abs(line.Width()), inRoll ? 1 : 0),
                                                           std::abs(line.Height())});
        if (rect.IsEmpty())
            continue;
        const auto [start, end] = shared->Along(rect);
        shared->entries.push_back({start, end, item.get()});
        shared->longest = std::max(shared->longest, end - start);
        box = box ? CRect{std::min(box->left, rect.left), std::min(box->top, rect.top),
                          std::max(box->right, rect.right), std::max(box->bottom, rect.bottom)}
                  : rect;
    }
    if (!box)
        return nullptr;
    std::ranges::stable_sort(shared->entries, {}, &Entry::start);
    shared->text = std::move(text);
    shared->rect = *box;

    const auto [start, end] = shared->Along(*box);
    const int span = inRoll ? pieces.window.cy : pieces.window.cx;
    const int64_t count = CeilDiv(int64_t{span} + pieces.ahead, kLength) + 1;
    const Range all = shared->all = shared->GetRange(start, end);
    shared->kept = pieces.reverse ? Range{std::max(all.first, all.second - count), all.second}
                                  : Range{all.first, std::min(all.second, all.first + count)};
    for (int64_t index = shared->kept.first; index < shared->kept.second; ++index) {
        try {
            shared->drawn.emplace(index, shared->Draw(index));
        } catch (const std::bad_alloc&) {
            shared->drawn.emplace(index, GfxPixels()); // left out
        }
    }

    auto surface = std::unique_ptr<CGRFXTextSurface>(new CGRFXTextSurface(*box, shared));
    if (!Contains(shared->kept, all)) {
        surface->m_drawer = std::make_unique<CPieceDrawer>(shared);
        surface->m_drawer->Start();
    }
    return surface;
}

CGRFXTextSurface::CGRFXTextSurface(const CRect& rect, std::shared_ptr<Shared> shared)
    : CGRFXSurface(rect), m_shared(std::move(shared)) {}

CGRFXTextSurface::~CGRFXTextSurface() {
    ReleaseWorker(std::move(m_drawer));
}

std::pair<int64_t, int64_t> CGRFXTextSurface::Want(CSize destination, CPoint offset) const {
    const CRect shown = CRect::FromSize(-offset, destination).Intersected(m_rect);
    if (shown.IsEmpty())
        return {};
    const auto [start, end] = m_shared->Along(shown);
    const Range range = m_shared->GetRange(start, end);
    if (Contains(m_shared->kept, range) || !m_drawer)
        return range;
    const int64_t ahead = CeilDiv(m_shared->pieces.ahead, kLength);
    const Range all = m_shared->all;
    const Range wanted = m_shared->pieces.reverse ? Range{std::max(range.first - ahead, all.first), range.second}
                                                  : Range{range.first, std::min(range.second + ahead, all.second)};
    const std::lock_guard lock(m_shared->lock);
    if (std::exchange(m_shared->wanted, wanted) != wanted)
        m_drawer->Wake();
    return range;
}

void CGRFXTextSurface::DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t,
                                  CWrittenParts& written) const {
    const auto [first, last] = Want({destination.width, destination.height}, offset);
    const std::lock_guard lock(m_shared->lock);
    for (int64_t index = first; index < last; ++index) {
        if (const auto piece = m_shared->drawn.find(index); piece != m_shared->drawn.end())
            written.Add(CopyRect32(destination, m_shared->GetPieceRect(index).TopLeft() + offset, piece->second));
    }
}

bool CGRFXTextSurface::IsReadyFor(CSize destination, CPoint offset) const {
    const auto [first, last] = Want(destination, offset);
    const std::lock_guard lock(m_shared->lock);
    for (int64_t index = first; index < last; ++index) {
        if (!m_shared->drawn.contains(index) && !m_shared->GetPieceRect(index).IsEmpty())
            return false;
    }
    return true;
}

int64_t CGRFXTextSurface::GetPixelCount() const {
    const std::lock_guard lock(m_shared->lock);
    int64_t count = 0;
    for (const auto& [index, pixels] : m_shared->drawn)
        count += std::ssize(pixels.data);
    return count;
}

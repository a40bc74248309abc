#include "graphics/compositor/items/ScrollItem.h"

#include "graphics/compositor/CompositorErrors.h"
#include "graphics/compositor/WorkerReleaser.h"
#include "graphics/compositor/items/PageItems.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxScrollText.h"

namespace {

// The texture is this much longer than the window, so that there is something to move the rest of a pixel into.
constexpr int kMargin = 2;
// New text is read only when fewer pixels than this are left to scroll.
constexpr int kFeedAhead = 8192;
constexpr double kSpeedPeriodMs = 40;
// Pieces of the text are drawn this long before they come into view, within these bounds of distance and memory.
constexpr double kDrawAheadMs = 1500;
constexpr int kMostDrawnAhead = 16384;
constexpr int64_t kMostBytesAhead = 32 << 20;

double GetPixelsPerMs(const CGfxText& text) {
    return std::abs(text.GetSpeed()) / kSpeedPeriodMs;
}

ScrollPieces GetPieces(const CGfxText& text, CSize texture) {
    const bool vertical = text.GetType() == GfxObjectType::Roll;
    const int across = std::max(vertical ? texture.cx : texture.cy, 1);
    const int most = static_cast<int>(std::min<int64_t>(kMostDrawnAhead, kMostBytesAhead / (4 * across)));
    const int ahead = static_cast<int>(std::min<double>(GetPixelsPerMs(text) * kDrawAheadMs, most));
    return {.axis = vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal,
            .reverse = text.GetSpeed() < 0,
            .window = texture,
            .ahead = std::max(ahead, 2 * CGRFXTextSurface::kPieceLength)};
}

CSize GetTextureSize(const CGfxText& text, const CRect& rect) {
    const bool vertical = text.GetType() == GfxObjectType::Roll;
    return {rect.Width() + (vertical ? 0 : kMargin), rect.Height() + (vertical ? kMargin : 0)};
}

} // namespace

CGRFXScrollItem::CGRFXScrollItem(const PlaneSite& site, const CRect& rect, const CGfxText& text)
    : CGRFXPlane(site, rect), m_text(CloneAs(text)), m_vertical(text.GetType() == GfxObjectType::Roll),
      m_pieces(GetPieces(text, ::GetTextureSize(text, rect))),
      m_strip(m_pieces.axis, m_pieces.reverse, GetPixelsPerMs(text)) {
    m_rotation = text.GetRotation();
    const GfxTextSource& source = text.GetSource();
    if (CTextFeed(source).IsExternal()) {
        m_refreshInterval = kDefaultRefreshInterval;
        m_reader = std::make_unique<CCrawlRenderThread>(CloneAs(text), m_pieces);
        m_reader->Start();
    }
    if (!m_reader || source.type == GfxTextSourceType::Folder)
        AppendText(*m_text);
}

CGRFXScrollItem::~CGRFXScrollItem() {
    ReleaseWorker(std::move(m_reader));
}

CSize CGRFXScrollItem::GetTextureSize() const {
    return ::GetTextureSize(*m_text, m_rect);
}

void CGRFXScrollItem::QueueContent(const QString& path, const LayerTags& tags) {
    CGfxLayout page;
    if (!page.LoadFile(path))
        return;
    ApplyTags(page, tags);
    if (auto* text = dynamic_cast<CGfxScrollText*>(page.GetObject(0)))
        AppendText(*text);
}

void CGRFXScrollItem::AppendText(const CGfxText& text) {
    Surfaces surfaces = RenderTextItems(CloneAs(text), m_pieces);
    const std::lock_guard lock(m_appendedLock);
    m_appended.push_back(std::move(surfaces));
}

void CGRFXScrollItem::Refresh() {
    if (!m_reader)
        return;
    // A feed that waits for its first text stands still until it comes.
    if (m_strip.GetLength() == 0)
        m_waiting = true;
    m_reader->Look(m_strip.GetPosition() + kFeedAhead >= static_cast<double>(m_strip.GetLength()));
}

void CGRFXScrollItem::AddRun(Surfaces surfaces) {
    m_strip.BeginRun(m_text->GetLoop() != 0);
    if (surfaces.empty())
        return;
    m_strip.AddSurfaces(std::move(surfaces));
    const CSize size = GetTextureSize();
    m_strip.EndRun(m_text->GetSpacing() ? (m_vertical ? size.cy : size.cx) : 0);
}

void CGRFXScrollItem::TakeNewText() {
    const bool wasEmpty = m_strip.GetLength() == 0;
    if (auto surfaces = m_reader ? m_reader->TakeSurfaces() : std::nullopt) {
        if (!surfaces->empty())
            m_waiting = false;
        AddRun(std::move(*surfaces));
    }
    const std::lock_guard lock(m_appendedLock);
    for (Surfaces& surfaces : std::exchange(m_appended, {}))
        AddRun(std::move(surfaces));
    // A feed that waits for its first text has it now, even though a command brought it.
    if (m_reader && wasEmpty && m_strip.GetLength() > 0)
        m_waiting = false;
}

void CGRFXScrollItem::Tick(int64_t time) {
    if (m_start && !m_waiting)
        m_scrollTime += time - m_lastTick;
    m_start = m_start.value_or(time);
    m_lastTick = time;
    TakeNewText();

    const double distance = std::abs(m_text->GetSpeed()) * static_cast<double>(m_scrollTime) / kSpeedPeriodMs;
    const auto length = static_cast<double>(m_strip.GetLength());
    m_progress = length > 0 ? distance / (length + 1) : 0;
    FastWrite(distance, time - *m_start);
}

void CGRFXScrollItem::FastWrite(double distance, int64_t time) {
    try {
        // Each field is drawn into the pixels of the one before last, rather than into new ones, which the heap would
        // take from the system and zero afresh every time. The strip clears what it does not draw over.
        const CSize size = GetTextureSize();
        GfxPixels pixels = std::move(m_spare);
        if (pixels.width != size.cx || pixels.height != size.cy)
            pixels = GfxPixels(size.cx, size.cy);
        m_strip.AdvanceAndDraw(pixels.View(), distance, time);
        m_spare = SetPixels(std::move(pixels));
    } catch (const std::bad_alloc&) {
        ReportCompositorError("Exception in Fast Write. Surfaces lost.");
    }
}

bool CGRFXScrollItem::Describe(Sprite& sprite, const FrameRenderContext&) const {
    const auto offset = static_cast<float>(m_text->GetSpeed() < 0 ? -m_strip.GetFraction() : m_strip.GetFraction());
    const auto width = static_cast<float>(GetTextureSize().cx);
    const auto height = static_cast<float>(GetTextureSize().cy);
    if (m_vertical)
        sprite.window = {0, (1 + offset) / height, 1, (height - 1 + offset) / height};
    else
        sprite.window = {(kMargin + offset) / width, 0, (width - kMargin + offset) / width, 1};
    return m_texture.Describe(sprite);
}

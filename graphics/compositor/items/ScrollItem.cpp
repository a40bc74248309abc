#include "graphics/compositor/items/ScrollItem.h"

#include "graphics/compositor/CompositorErrors.h"
#include "graphics/compositor/items/PageItems.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxScrollText.h"

namespace {

// The texture is this much longer than the window, so that there is something to move the rest of a pixel into.
constexpr int kMargin = 2;
// New text is drawn only when fewer pixels than this are left to scroll.
constexpr int kFeedAhead = 8192;
constexpr double kSpeedPeriodMs = 40;

} // namespace

CGRFXScrollItem::CGRFXScrollItem(const PlaneSite& site, const CRect& rect, const CGfxText& text)
    : CGRFXPlane(site, rect), m_text(CloneAs(text)), m_vertical(text.GetType() == GfxObjectType::Roll),
      m_feed(text.GetSource()),
      m_strip(m_vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal, text.GetSpeed() < 0,
              std::abs(text.GetSpeed()) / kSpeedPeriodMs) {
    m_rotation = text.GetRotation();
    if (m_feed.IsExternal())
        m_refreshInterval = kDefaultRefreshInterval;
    if (!m_feed.IsExternal() || text.GetSource().type == GfxTextSourceType::Folder)
        AppendText(*m_text);
}

CGRFXScrollItem::~CGRFXScrollItem() = default;

CSize CGRFXScrollItem::GetTextureSize() const {
    return {m_rect.Width() + (m_vertical ? 0 : kMargin), m_rect.Height() + (m_vertical ? kMargin : 0)};
}

void CGRFXScrollItem::QueueContent(const QString& path, const LayerTags& tags) {
    CGfxLayout page;
    if (!page.LoadFile(path))
        return;
    ApplyTags(page, tags);
    if (auto* text = dynamic_cast<CGfxScrollText*>(page.GetObject(0)))
        AppendText(*text);
}

void CGRFXScrollItem::AppendText(CGfxText& text) {
    Surfaces surfaces = RenderTextItems(text, std::atomic<bool>(false));
    const std::lock_guard lock(m_appendedLock);
    m_appended.push_back(std::move(surfaces));
}

void CGRFXScrollItem::Refresh() {
    if (m_thread)
        return;
    m_feedPending |= m_feed.HasNews();
    if (!m_feedPending || m_strip.GetPosition() + kFeedAhead < static_cast<double>(m_strip.GetLength()))
        return;
    m_feed.MoveOn(*m_text);
    m_thread = std::make_unique<CCrawlRenderThread>(CloneAs(*m_text));
    m_feedPending = !m_thread->Start();
    if (m_feedPending)
        m_thread.reset();
    else if (m_strip.GetLength() == 0)
        m_waiting = true;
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
    if (auto surfaces = m_thread ? m_thread->TakeSurfaces() : std::nullopt) {
        m_thread.reset();
        if (!surfaces->empty())
            m_waiting = false;
        AddRun(std::move(*surfaces));
    }
    const std::lock_guard lock(m_appendedLock);
    for (Surfaces& surfaces : std::exchange(m_appended, {}))
        AddRun(std::move(surfaces));
    // A feed that waits for its first text has it now, even though a command brought it.
    if (m_feed.IsExternal() && wasEmpty && m_strip.GetLength() > 0)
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
        GfxPixels pixels(GetTextureSize().cx, GetTextureSize().cy);
        m_strip.AdvanceAndDraw(pixels.View(), distance, time);
        SetPixels(std::move(pixels));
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

#include "graphics/compositor/items/RedrawnItems.h"

#include "graphics/compositor/WorkerReleaser.h"

#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxTextClock.h"

CGRFXClockItem::CGRFXClockItem(const PlaneSite& site, const CRect& rect, const CGfxObject& clock)
    : CGRFXPlane(site, rect), m_clock(clock.Clone()) {
    m_rotation = clock.GetRotation();
    m_refreshInterval = kDefaultRefreshInterval;
    // Fonts and pictures are loaded now, and not while a frame waits.
    CGRFXClockItem::Refresh();
}

CGRFXClockItem::~CGRFXClockItem() = default;

void CGRFXClockItem::Refresh() {
    if (auto* text = dynamic_cast<CGfxTextClock*>(m_clock.get())) {
        text->UpdateTime();
        m_rect = m_site.Place(text->GetDrawRect());
    }
    DrawObject(*m_clock);
}

CGRFXExternalTextItem::CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxText& text)
    : CGRFXExternalTextItem(site, rect, text, text.GetSource()) {}

CGRFXExternalTextItem::CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxParagraf& paragraph)
    : CGRFXExternalTextItem(site, rect, paragraph, paragraph.GetSource()) {}

CGRFXExternalTextItem::CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxObject& object,
                                             const GfxTextSource& source)
    : CGRFXPlane(site, rect), m_drawer(std::make_unique<CFedTextThread>(object.Clone(), source, site.layer)) {
    m_rotation = object.GetRotation();
    m_refreshInterval = source.refreshInterval ? source.refreshInterval : kDefaultRefreshInterval;
    m_drawer->DrawNow();
    if (auto drawn = m_drawer->TakeDrawn())
        Show(std::move(*drawn));
    m_drawer->Start();
}

CGRFXExternalTextItem::~CGRFXExternalTextItem() {
    ReleaseWorker(std::move(m_drawer));
}

void CGRFXExternalTextItem::Refresh() {
    // The first comes with the first frame, and the text of that time was drawn when the item was made.
    if (!std::exchange(m_refreshed, true))
        return;
    m_drawer->Look();
}

void CGRFXExternalTextItem::Tick(int64_t) {
    if (auto drawn = m_drawer->TakeDrawn())
        Show(std::move(*drawn));
}

void CGRFXExternalTextItem::Show(DrawnText drawn) {
    m_rect = drawn.rect;
    SetPixels(std::move(drawn.pixels));
}

#include "graphics/compositor/items/RedrawnItems.h"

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
    : CGRFXPlane(site, rect), m_text(CloneAs(text)), m_feed(text) {
    m_rotation = text.GetRotation();
    const uint32_t interval = text.GetSource().refreshInterval;
    m_refreshInterval = interval ? interval : kDefaultRefreshInterval;
}

CGRFXExternalTextItem::~CGRFXExternalTextItem() = default;

void CGRFXExternalTextItem::Refresh() {
    if (!m_feed.HasNews())
        return;
    m_feed.MoveOn(*m_text);
    m_text->LoadExternalText();
    m_rect = m_site.Place(m_text->GetDrawRect());
    DrawObject(*m_text);
}

#include "graphics/compositor/items/RedrawnItems.h"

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
    : CGRFXPlane(site, rect), m_object(object.Clone()), m_feed(source) {
    m_rotation = object.GetRotation();
    m_refreshInterval = source.refreshInterval ? source.refreshInterval : kDefaultRefreshInterval;
}

CGRFXExternalTextItem::~CGRFXExternalTextItem() = default;

void CGRFXExternalTextItem::Refresh() {
    if (!m_feed.HasNews())
        return;
    if (auto* text = dynamic_cast<CGfxText*>(m_object.get()))
        ReadNews(*text);
    else if (auto* paragraph = dynamic_cast<CGfxParagraf*>(m_object.get()))
        ReadNews(*paragraph);
    m_rect = m_site.Place(m_object->GetDrawRect());
    DrawObject(*m_object);
}

template <class Object>
void CGRFXExternalTextItem::ReadNews(Object& object) {
    m_feed.MoveOn(object);
    object.LoadExternalText();
}

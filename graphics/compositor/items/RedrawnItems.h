#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/compositor/items/FedTextThread.h"

class CGfxParagraf;
class CGfxText;

// An analogue or a text clock, drawn again every second.
class CGRFXClockItem : public CGRFXPlane {
public:
    CGRFXClockItem(const PlaneSite& site, const CRect& rect, const CGfxObject& clock);
    ~CGRFXClockItem() override;

private:
    void Refresh() override;

    const std::unique_ptr<CGfxObject> m_clock;
};

// A text or a paragraph that follows a file or a folder. Its rectangle follows the text. The first text is drawn when
// the item is made; later ones on a thread of their own, and each takes the place of the one before when it is ready.
class CGRFXExternalTextItem : public CGRFXPlane {
public:
    CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxText& text);
    CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxParagraf& paragraph);
    ~CGRFXExternalTextItem() override;

private:
    CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxObject& object,
                          const GfxTextSource& source);
    void Refresh() override;
    void Tick(int64_t time) override;
    void Show(DrawnText drawn);

    std::unique_ptr<CFedTextThread> m_drawer;
    bool m_refreshed = false;
};

template <class Object>
std::unique_ptr<Object> CloneAs(const Object& object) {
    return std::unique_ptr<Object>(static_cast<Object*>(object.Clone().release()));
}

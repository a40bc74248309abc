#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/compositor/items/RedrawThread.h"
#include "graphics/objects/ExternalSource.h"

class CGfxParagraf;
class CGfxText;

// An item whose picture is drawn again and again, on a thread of its own: the first picture when the item is made, and
// each later one when the refresh interval asks for it, taking the place of the one before once it is ready.
class CGRFXRedrawnItem : public CGRFXPlane {
public:
    ~CGRFXRedrawnItem() override;

protected:
    CGRFXRedrawnItem(const PlaneSite& site, const CRect& rect, const CGfxObject& object, uint32_t interval,
                     CRedrawThread::Drawing drawing);

private:
    void Refresh() override;
    void Tick(int64_t time) override;
    void Show(DrawnPicture drawn);

    std::unique_ptr<CRedrawThread> m_drawer;
    bool m_refreshed = false;
    // A look was asked for in this frame's refresh.
    bool m_lookedThisFrame = false;
};

// An analogue or a text clock, drawn again every second. A text clock's rectangle follows its text.
class CGRFXClockItem : public CGRFXRedrawnItem {
public:
    CGRFXClockItem(const PlaneSite& site, const CRect& rect, const CGfxObject& clock);
};

// A text or a paragraph that follows a file or a folder, drawn again when there is something new. Its rectangle follows
// the text.
class CGRFXExternalTextItem : public CGRFXRedrawnItem {
public:
    CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxText& text);
    CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxParagraf& paragraph);

private:
    static uint32_t GetInterval(const GfxTextSource& source);
};

template <class Object>
std::unique_ptr<Object> CloneAs(const Object& object) {
    return std::unique_ptr<Object>(static_cast<Object*>(object.Clone().release()));
}

#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/compositor/items/RedrawThread.h"
#include "graphics/objects/GfxImage.h"

// The pictures of a folder in turn, or the picture that an XML file names. Each change uses the item's transitions.
// The next picture is found, read and drawn ahead on a thread of its own; a change that is due waits for it.
class CGRFXPictureSequenceItem : public CGRFXPlane {
public:
    CGRFXPictureSequenceItem(const PlaneSite& site, const CRect& rect, const CGfxImage& image);
    ~CGRFXPictureSequenceItem() override;

    std::shared_ptr<CGRFXPlane> ChangePicture(int64_t time) override;

private:
    void Tick(int64_t time) override { m_start = m_start.value_or(time); }
    bool IsDue(int64_t now) const;

    const int64_t m_stay; // milliseconds
    std::unique_ptr<CRedrawThread> m_drawer;
    std::optional<int64_t> m_start;
    int64_t m_changes = 0;
};

#pragma once

#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/objects/GfxImage.h"

// The pictures of a folder in turn, or the picture that an XML file names. Each change uses the item's transitions.
class CGRFXPictureSequenceItem : public CGRFXPlane {
public:
    CGRFXPictureSequenceItem(const PlaneSite& site, const CRect& rect, const CGfxImage& image);

    std::shared_ptr<CGRFXPlane> ChangePicture(int64_t time) override;

private:
    void Tick(int64_t time) override { m_start = m_start.value_or(time); }
    bool IsDue(int64_t now) const;
    // Keeps the picture when the source names none.
    void NextPicture();
    QString FindNextFile() const;

    const std::unique_ptr<CGfxImage> m_image; // always set to a single picture file
    const bool m_fromDataFile;
    const QString m_source;
    std::optional<int64_t> m_start;
    int64_t m_changes = 0;
};

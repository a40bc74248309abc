#include "graphics/compositor/items/PictureSequenceItem.h"

#include "common/foundation/Text.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/objects/ExternalSource.h"

CGRFXPictureSequenceItem::CGRFXPictureSequenceItem(const PlaneSite& site, const CRect& rect, const CGfxImage& image)
    : CGRFXPlane(site, rect), m_image(CloneAs(image)),
      m_fromDataFile(image.GetSourceType() == GfxImageSource::DataFile), m_source(image.GetFile()) {
    m_image->SetSourceType(GfxImageSource::File);
    m_image->SetFile({});
    NextPicture();
}

bool CGRFXPictureSequenceItem::IsDue(int64_t now) const {
    constexpr int64_t kShortestPeriod = 40;
    const int64_t period = std::max(int64_t{GetEffects().GetMaxDuration()} + m_image->GetStay(), kShortestPeriod);
    return m_start && (now - *m_start) / period > m_changes;
}

std::shared_ptr<CGRFXPlane> CGRFXPictureSequenceItem::ChangePicture(int64_t time) {
    if (IsLeaving() || !IsDue(time))
        return nullptr;
    ++m_changes;
    const auto leaving = MakeLeavingCopy();
    NextPicture();
    Restart();
    return leaving;
}

QString CGRFXPictureSequenceItem::FindNextFile() const {
    if (!m_fromDataFile)
        return GetNextInTurn(ListFolderPictures(m_source), m_image->GetFile());
    QString data;
    ReadTextFile(m_source, data);
    return RenderXmlTemplate(data, m_image->GetTemplate()).value_or(QString());
}

void CGRFXPictureSequenceItem::NextPicture() {
    if (const QString file = FindNextFile(); !file.isEmpty() && file != m_image->GetFile())
        m_image->SetFile(file);
    DrawObject(*m_image);
}

#include "graphics/compositor/items/PictureSequenceItem.h"

#include "common/foundation/Text.h"
#include "graphics/compositor/WorkerReleaser.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/compositor/items/TextFeed.h"
#include "graphics/objects/ExternalSource.h"

namespace {

// Keeps the picture when the source names none.
CRedrawThread::Drawing DrawNextPicture(const CGfxImage& image, const CRect& layer, const CRect& rect) {
    std::shared_ptr<CGfxImage> shown = CloneAs(image);
    shown->SetSourceType(GfxImageSource::File);
    shown->SetFile({});
    return [shown, fromDataFile = image.GetSourceType() == GfxImageSource::DataFile, source = image.GetFile(), layer,
            rect](const auto&) {
        QString file;
        if (fromDataFile) {
            QString data;
            ReadTextFile(source, data);
            file = RenderXmlTemplate(data, shown->GetTemplate()).value_or(QString());
        } else {
            file = GetNextInTurn(ListFolderPictures(source), shown->GetFile());
        }
        if (!file.isEmpty() && file != shown->GetFile())
            shown->SetFile(file);
        return std::optional(DrawOnLayer(*shown, layer, rect));
    };
}

} // namespace

CGRFXPictureSequenceItem::CGRFXPictureSequenceItem(const PlaneSite& site, const CRect& rect, const CGfxImage& image)
    : CGRFXPlane(site, rect), m_stay(image.GetStay()),
      m_drawer(std::make_unique<CRedrawThread>("CG pictures", DrawNextPicture(image, site.layer, rect))) {
    m_drawer->DrawNow();
    if (auto drawn = m_drawer->TakeDrawn())
        SetPixels(std::move(drawn->pixels));
    m_drawer->Start();
    m_drawer->Look();
}

CGRFXPictureSequenceItem::~CGRFXPictureSequenceItem() {
    ReleaseWorker(std::move(m_drawer));
}

bool CGRFXPictureSequenceItem::IsDue(int64_t now) const {
    constexpr int64_t kShortestPeriod = 40;
    const int64_t period = std::max(int64_t{GetEffects().GetMaxDuration()} + m_stay, kShortestPeriod);
    return m_start && (now - *m_start) / period > m_changes;
}

std::shared_ptr<CGRFXPlane> CGRFXPictureSequenceItem::ChangePicture(int64_t time) {
    if (IsLeaving() || !IsDue(time) || !m_drawer->HasDrawn())
        return nullptr;
    ++m_changes;
    const auto leaving = MakeLeavingCopy();
    SetPixels(std::move(m_drawer->TakeDrawn()->pixels));
    Restart();
    m_drawer->Look();
    return leaving;
}

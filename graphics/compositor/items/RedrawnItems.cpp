#include "graphics/compositor/items/RedrawnItems.h"

#include "graphics/compositor/WorkerReleaser.h"
#include "graphics/compositor/items/TextFeed.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxTextClock.h"

namespace {

// From page to display pixels, cut to the layer.
CRect Place(const CRect& layer, const CRect& onPage) {
    return onPage.Translated(layer.TopLeft()).Intersected(layer);
}

CRedrawThread::Drawing DrawClock(const CGfxObject& object, const PlaneSite& site, const CRect& rect) {
    return [clock = std::shared_ptr<CGfxObject>(object.Clone()), layer = site.layer, rect](const auto&) {
        auto* text = dynamic_cast<CGfxTextClock*>(clock.get());
        if (text)
            text->UpdateTime();
        return std::optional(DrawOnLayer(*clock, layer, text ? Place(layer, text->GetDrawRect()) : rect));
    };
}

// Reads the object's file again when it has changed, or the next file of its folder.
template <class Object>
CRedrawThread::Drawing DrawFedText(const Object& object, const PlaneSite& site) {
    auto text = std::shared_ptr<Object>(CloneAs(object));
    // However long the file, what shows of it lies on the layer. A paragraph is bounded by its own box.
    if constexpr (std::is_same_v<Object, CGfxText>)
        text->SetShownArea({0, 0, static_cast<float>(site.layer.Width()), static_cast<float>(site.layer.Height())});
    return [text = std::move(text), feed = CTextFeed(object.GetSource()),
            layer = site.layer](const std::atomic<bool>& stop) mutable -> std::optional<DrawnPicture> {
        if (!feed.HasNews())
            return std::nullopt;
        feed.MoveOn(*text);
        text->LoadExternalText();
        if (stop)
            return std::nullopt;
        return DrawOnLayer(*text, layer, Place(layer, text->GetDrawRect()));
    };
}

} // namespace

CGRFXRedrawnItem::CGRFXRedrawnItem(const PlaneSite& site, const CRect& rect, const CGfxObject& object,
                                   uint32_t interval, CRedrawThread::Drawing drawing)
    : CGRFXPlane(site, rect), m_drawer(std::make_unique<CRedrawThread>("CG redraw", std::move(drawing))) {
    m_rotation = object.GetRotation();
    m_refreshInterval = interval;
    // Fonts, pictures and the text of this moment are loaded now, with the page.
    m_drawer->DrawNow();
    if (auto drawn = m_drawer->TakeDrawn())
        Show(std::move(*drawn));
    m_drawer->Start();
}

CGRFXRedrawnItem::~CGRFXRedrawnItem() {
    ReleaseWorker(std::move(m_drawer));
}

void CGRFXRedrawnItem::Refresh() {
    // The first comes with the first frame, and what it would draw was drawn when the item was made.
    if (!std::exchange(m_refreshed, true))
        return;
    // What an earlier look drew shows now; what this one draws shows from the next frame on, however soon it is
    // ready, so that what a frame shows does not hang on how the threads happen to run.
    if (auto drawn = m_drawer->TakeDrawn())
        Show(std::move(*drawn));
    m_drawer->Look();
    m_lookedThisFrame = true;
}

void CGRFXRedrawnItem::Tick(int64_t) {
    if (std::exchange(m_lookedThisFrame, false))
        return;
    if (auto drawn = m_drawer->TakeDrawn())
        Show(std::move(*drawn));
}

void CGRFXRedrawnItem::Show(DrawnPicture drawn) {
    m_rect = drawn.rect;
    SetPixels(std::move(drawn.pixels));
}

CGRFXClockItem::CGRFXClockItem(const PlaneSite& site, const CRect& rect, const CGfxObject& clock)
    : CGRFXRedrawnItem(site, rect, clock, kDefaultRefreshInterval, DrawClock(clock, site, rect)) {}

CGRFXExternalTextItem::CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxText& text)
    : CGRFXRedrawnItem(site, rect, text, GetInterval(text.GetSource()), DrawFedText(text, site)) {}

CGRFXExternalTextItem::CGRFXExternalTextItem(const PlaneSite& site, const CRect& rect, const CGfxParagraf& paragraph)
    : CGRFXRedrawnItem(site, rect, paragraph, GetInterval(paragraph.GetSource()), DrawFedText(paragraph, site)) {}

uint32_t CGRFXExternalTextItem::GetInterval(const GfxTextSource& source) {
    return source.refreshInterval ? source.refreshInterval : kDefaultRefreshInterval;
}

#include "graphics/compositor/scroll/CrawlRenderThread.h"

#include "graphics/compositor/GRFXImageCache.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxPictureRuns.h"
#include "graphics/objects/GfxText.h"

namespace {

using SurfacePtr = std::unique_ptr<CGRFXSurface>;

// An empty line of a roll still takes its height.
SurfacePtr DrawRun(CGfxTextItem& item, bool inRoll) {
    const CRect& rect = item.GetLineRect();
    GfxPixels pixels(std::max(std::abs(rect.Width()), inRoll ? 1 : 0), std::abs(rect.Height()));
    if (pixels.IsEmpty())
        return nullptr;
    item.Draw(BeginPicture(pixels.View(), static_cast<float>(-rect.left), static_cast<float>(-rect.top)));
    return std::make_unique<CGRFXMemSurface>(rect.TopLeft(), std::move(pixels));
}

SurfacePtr MakeSurface(CGfxTextItem& item, bool inRoll) {
    const CPoint position = item.GetLineRect().TopLeft();
    if (const auto* run = dynamic_cast<const CGfxAnimRun*>(&item)) {
        PictureListPtr animation = GetAnimationCache().Get(run->GetFile());
        return animation ? std::make_unique<CGRFXAnimSurface>(position, std::move(animation)) : nullptr;
    }
    if (const auto* command = dynamic_cast<const CGfxTextCmd*>(&item)) {
        const int pause = command->GetCommand() == CGfxTextCmd::kPause ? static_cast<int32_t>(command->GetValue()) : 0;
        return pause > 0 ? std::make_unique<CGRFXSurface>(CRect::FromSize(position, {}), pause) : nullptr;
    }
    try {
        return item.GetKind() == GfxTextItemKind::Tab ? nullptr : DrawRun(item, inRoll);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

Surfaces RenderTextItems(CGfxText& text, const std::atomic<bool>& stop) {
    const bool inRoll = text.GetType() == GfxObjectType::Roll;
    text.ComputeItemRects();
    Surfaces surfaces;
    Surfaces line;
    for (const auto& item : text.GetItems()) {
        if (stop)
            return {};
        if (SurfacePtr surface = MakeSurface(*item, inRoll))
            (inRoll ? line : surfaces).push_back(std::move(surface));
        if (!line.empty() && (item->EndsLine() || item == text.GetItems().back()))
            surfaces.push_back(std::make_unique<CGRFXSurfaceGroup>(std::exchange(line, {})));
    }
    return surfaces;
}

CCrawlRenderThread::CCrawlRenderThread(std::unique_ptr<CGfxText> text)
    : CWorkerThread("CG crawl"), m_text(std::move(text)) {
    SetPriority(ThreadPriority::Lowest);
}

CCrawlRenderThread::~CCrawlRenderThread() {
    Stop();
}

std::optional<Surfaces> CCrawlRenderThread::TakeSurfaces() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_surfaces, std::nullopt);
}

void CCrawlRenderThread::Run() {
    m_text->LoadExternalText();
    Surfaces surfaces = RenderTextItems(*m_text, GetStopFlag());
    const std::lock_guard lock(m_lock);
    m_surfaces = std::move(surfaces);
}

#include "graphics/compositor/scroll/CrawlRenderThread.h"

#include "graphics/compositor/GRFXImageCache.h"
#include "graphics/objects/GfxPictureRuns.h"
#include "graphics/objects/GfxText.h"

namespace {

using SurfacePtr = std::unique_ptr<CGRFXSurface>;

SurfacePtr MakeSurface(const CGfxTextItem& item) {
    const CPoint position = item.GetLineRect().TopLeft();
    if (const auto* run = dynamic_cast<const CGfxAnimRun*>(&item)) {
        PictureListPtr animation = GetAnimationCache().Get(run->GetFile());
        return animation ? std::make_unique<CGRFXAnimSurface>(position, std::move(animation)) : nullptr;
    }
    if (const auto* command = dynamic_cast<const CGfxTextCmd*>(&item)) {
        const int pause = command->GetCommand() == CGfxTextCmd::kPause ? static_cast<int32_t>(command->GetValue()) : 0;
        return pause > 0 ? std::make_unique<CGRFXSurface>(CRect::FromSize(position, {}), pause) : nullptr;
    }
    return nullptr;
}

CRect Normalized(const CRect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

} // namespace

Surfaces RenderTextItems(std::unique_ptr<CGfxText> text, const ScrollPieces& pieces) {
    const bool inRoll = text->GetType() == GfxObjectType::Roll;
    text->ComputeItemRects();
    Surfaces marks;
    Surfaces line; // of a roll, whose marks lie across the whole line
    std::optional<CRect> lineBox;
    for (const auto& item : text->GetItems()) {
        const CRect rect = Normalized(item->GetLineRect());
        lineBox = lineBox ? CRect{std::min(lineBox->left, rect.left), std::min(lineBox->top, rect.top),
                                  std::max(lineBox->right, rect.right), std::max(lineBox->bottom, rect.bottom)}
                          : rect;
        if (SurfacePtr surface = MakeSurface(*item))
            (inRoll && surface->GetCount() > 0 ? line : marks).push_back(std::move(surface));
        if (item->EndsLine() || item == text->GetItems().back()) {
            for (auto& mark : line)
                marks.push_back(std::make_unique<CGRFXSurface>(*lineBox, mark->GetCount()));
            line.clear();
            lineBox.reset();
        }
    }
    Surfaces surfaces;
    if (auto drawn = CGRFXTextSurface::Create(std::move(text), pieces))
        surfaces.push_back(std::move(drawn));
    std::ranges::move(marks, std::back_inserter(surfaces));
    return surfaces;
}

CCrawlRenderThread::CCrawlRenderThread(std::unique_ptr<CGfxText> text, const ScrollPieces& pieces)
    : CWorkerThread("CG crawl"), m_text(std::move(text)), m_pieces(pieces), m_feed(m_text->GetSource()) {
    SetPriority(ThreadPriority::Lowest);
}

CCrawlRenderThread::~CCrawlRenderThread() {
    Stop();
}

void CCrawlRenderThread::Look(bool wantsText) {
    m_wantsText = wantsText;
    Wake();
}

std::optional<Surfaces> CCrawlRenderThread::TakeSurfaces() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_surfaces, std::nullopt);
}

void CCrawlRenderThread::Run() {
    while (WaitForWake())
        ReadNews();
}

void CCrawlRenderThread::ReadNews() {
    m_news = m_feed.HasNews() || m_news;
    if (!m_news || !m_wantsText)
        return;
    if (const std::lock_guard lock(m_lock); m_surfaces)
        return; // the text before has not been taken yet

    m_news = false;
    m_feed.MoveOn(*m_text);
    try {
        auto text = std::unique_ptr<CGfxText>(static_cast<CGfxText*>(m_text->Clone().release()));
        text->LoadExternalText();
        if (IsStopRequested())
            return;
        Surfaces surfaces = RenderTextItems(std::move(text), m_pieces);
        const std::lock_guard lock(m_lock);
        m_surfaces = std::move(surfaces);
    } catch (const std::bad_alloc&) {
        // The strip scrolls what it has.
    }
}

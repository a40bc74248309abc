#include "graphics/compositor/items/FedTextThread.h"

#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"

CFedTextThread::CFedTextThread(std::unique_ptr<CGfxObject> object, const GfxTextSource& source, const CRect& layer)
    : CWorkerThread("CG fed text"), m_object(std::move(object)), m_feed(source), m_layer(layer) {
    SetPriority(ThreadPriority::Lowest);
}

CFedTextThread::~CFedTextThread() {
    Stop();
}


std::optional<DrawnText> CFedTextThread::TakeDrawn() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_drawn, std::nullopt);
}

void CFedTextThread::Run() {
    while (WaitForWake())
        DrawNews();
}

void CFedTextThread::DrawNews() {
    if (!m_feed.HasNews())
        return;
    try {
        if (auto* text = dynamic_cast<CGfxText*>(m_object.get()))
            ReadNews(*text);
        else if (auto* paragraph = dynamic_cast<CGfxParagraf*>(m_object.get()))
            ReadNews(*paragraph);
        if (IsStopRequested())
            return;
        const CRect rect = m_object->GetDrawRect().Translated(m_layer.TopLeft()).Intersected(m_layer);
        GfxPixels pixels(rect.Width(), rect.Height());
        const CPoint offset = m_layer.TopLeft() - rect.TopLeft();
        if (!pixels.IsEmpty())
            m_object->DrawStaticToPixels(pixels.View(), static_cast<float>(offset.x), static_cast<float>(offset.y));
        const std::lock_guard lock(m_lock);
        m_drawn = DrawnText{rect, std::move(pixels)};
    } catch (const std::bad_alloc&) {
        // The text that is on air stays there.
    }
}

template <class Object>
void CFedTextThread::ReadNews(Object& object) {
    m_feed.MoveOn(object);
    object.LoadExternalText();
}

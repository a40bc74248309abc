#include "graphics/compositor/items/RedrawThread.h"

#include "graphics/objects/GfxObject.h"

CRedrawThread::CRedrawThread(const QString& name, Drawing drawing)
    : CWorkerThread(name), m_drawing(std::move(drawing)) {
    SetPriority(ThreadPriority::Lowest);
}

CRedrawThread::~CRedrawThread() {
    Stop();
}

bool CRedrawThread::HasDrawn() const {
    const std::lock_guard lock(m_lock);
    return m_drawn.has_value();
}

std::optional<DrawnPicture> CRedrawThread::TakeDrawn() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_drawn, std::nullopt);
}

void CRedrawThread::Run() {
    while (WaitForWake())
        Draw();
}

void CRedrawThread::Draw() {
    try {
        if (auto drawn = m_drawing(GetStopFlag()); drawn && !IsStopRequested()) {
            const std::lock_guard lock(m_lock);
            m_drawn = std::move(drawn);
        }
    } catch (const std::bad_alloc&) {
        // What is on air stays there.
    }
}

DrawnPicture DrawOnLayer(CGfxObject& object, const CRect& layer, const CRect& rect) {
    GfxPixels pixels(rect.Width(), rect.Height());
    const CPoint offset = layer.TopLeft() - rect.TopLeft();
    if (!pixels.IsEmpty())
        object.DrawStaticToPixels(pixels.View(), static_cast<float>(offset.x), static_cast<float>(offset.y));
    return {rect, std::move(pixels)};
}

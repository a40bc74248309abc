#include "graphics/objects/KxaStill.h"

#include "graphics/objects/GfxPainting.h"

#include <utility>

bool CKxaStill::Open(const QString& path) {
    Close();
    if (!m_file.LoadFirstFrame(path))
        return false;
    m_canvas = {m_file.GetWidth(), m_file.GetHeight()};
    ShowFrame(0);
    return IsOpen();
}

void CKxaStill::ShowFrame(int index) {
    if (std::exchange(m_frame, index) == index)
        return;
    if (const auto picture = m_file.DecodeFrame(index))
        picture->Compose(m_canvas.View());
}

void CKxaStill::Draw(GfxGraphics* graphics, const GfxRectF& area) {
    GfxDrawImageAtRect(graphics, WrapPixels(m_canvas), area.x, area.y, 0, 0, area.width, area.height);
}

#include "designer/base/DibSurface.h"

bool CDibSurface::Create(CSize size) {
    constexpr int64_t kMaxPixels = int64_t{1} << 27;
    m_bitmap = {};
    if (!size.IsEmpty() && int64_t{size.cx} * size.cy <= kMaxPixels)
        m_bitmap = CBitmap(size.cx, size.cy);
    return !IsNull();
}

GfxGraphicsRef CDibSurface::BeginDrawing() {
    if (IsNull())
        return {};
    const CSize size = GetSize();
    return GfxGraphicsRef::FromBuffer(size.cx, size.cy, size.cx * kGfxBytesPerPixel, m_bitmap.EditPixels().data());
}

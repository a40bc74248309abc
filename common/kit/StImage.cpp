#include "common/kit/StImage.h"

#include "common/kit/Drawing.h"

bool CStImage::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return CreateWnd({}, style | Style::Child, rect, parent, id);
}

void CStImage::SetBitmapBits(int width, int height, int bitsPerPixel, std::span<const uint8_t> rows) {
    m_size = {width, height};
    m_bitmap = BitmapFromRows(rows, width, height, bitsPerPixel, width * (bitsPerPixel / 8), m_flip);
    Invalidate();
}

CRect CStImage::GetPictureRect() const {
    const CRect centered = m_keepAspect ? FitKeepingAspect(m_size, GetClientRect()) : CenterIn(m_size, GetClientRect());
    return m_center ? centered : CRect::FromSize({}, centered.Size());
}

void CStImage::OnPaint(CDC& dc) {
    constexpr ColorRef kMissingColor = 0x808080;
    if (m_bitmap.IsNull())
        dc.FillSolidRect(GetPictureRect(), kMissingColor);
    else
        dc.StretchBitmap(GetPictureRect(), m_bitmap, m_keepAspect);
}

#include "graphics/compositor/GRFXPicture.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/Blending.h"
#include "graphics/compositor/render/PixelViews.h"

CGRFXPicture::CGRFXPicture(KxaPicture frame, CSize canvas) : m_frame(std::move(frame)), m_canvas(canvas) {
    Premultiply32(m_frame.pixels);
    KxaFillColors& fill = m_frame.fill;
    for (uint32_t* color : {&fill.left, &fill.top, &fill.right, &fill.bottom})
        Premultiply32({color, 1});
}

CRect CGRFXPicture::BlitRect(const GfxPixelView& destination, CPoint location) const {
    const CRect canvas = CRect::FromSize({}, m_canvas);
    const CRect& own = m_frame.rect;
    const auto fillBand = [&](const CRect& band, uint32_t color) {
        const GfxPixelView part = GetPart(destination, band.Intersected(canvas).Translated(location));
        FillRect32(static_cast<uint32_t*>(part.pixels), part.stride / 4, color, part.width, part.height);
    };
    fillBand({0, 0, canvas.right, own.top}, m_frame.fill.top);
    fillBand({0, own.bottom, canvas.right, canvas.bottom}, m_frame.fill.bottom);
    fillBand({0, own.top, own.left, own.bottom}, m_frame.fill.left);
    fillBand({own.right, own.top, canvas.right, own.bottom}, m_frame.fill.right);
    return CopyRect32(destination, location + own.TopLeft(), m_frame.pixels.data(), own.Intersected(canvas).Size(),
                      own.Width());
}

int64_t CGRFXPictureList::GetByteSize() const {
    int64_t bytes = 0;
    for (const CGRFXPicture& picture : pictures)
        bytes += picture.GetByteSize();
    return bytes;
}

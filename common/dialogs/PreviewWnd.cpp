#include "common/dialogs/PreviewWnd.h"

#include <algorithm>

namespace {

constexpr int kSmallestSide = 9;
constexpr ColorRef kBlack = 0;
// The pictures are 32-bit RGB, whose top byte must be full.
constexpr uint32_t kOpaque = 0xFF000000;

} // namespace

bool CPreviewWnd::Create(CWnd* parent, int id, const CRect& rect) {
    return parent && CreateWnd("Preview", m_popup ? Style::SizableDialog : Style::VisibleChild, rect, parent, id);
}

bool CPreviewWnd::OnCreate() {
    m_picture.SetWindow(this);
    return true;
}

void CPreviewWnd::OnDestroy() {
    m_clientSize = CSize();
    m_picture.Put({});
}

void CPreviewWnd::OnClose() {
    const CWndHandle self = this;
    // A copy, because the handler may delete this object.
    if (const auto handler = m_closeHandler)
        handler();
    if (self)
        DestroyWindow();
}

void CPreviewWnd::OnSize(int width, int height) {
    m_clientSize = CSize{width, height};
    m_windowRect = GetWindowRect();
}

int CPreviewWnd::DeliverFrame(const CXAVFrame& frame, RefTime, RefTime) {
    if (frame.IsEmpty())
        return kMediaFailed;
    const CSize size = m_clientSize;
    if (std::min(size.cx, size.cy) < kSmallestSide)
        return kMediaOk;
    CBitmap& picture = TakeFreePicture(size);
    if (picture.IsNull())
        return kMediaFailed;
    const std::span<uint32_t> pixels = picture.EditPixels();
    if (!m_scaler.Shrink(reinterpret_cast<uint8_t*>(pixels.data()), size, ptrdiff_t{4} * size.cx, frame) &&
        !ScaleInto(pixels, size, frame))
        return kMediaFailed;
    m_picture.Put(picture);
    return kMediaOk;
}

bool CPreviewWnd::ScaleInto(std::span<uint32_t> pixels, CSize size, const CXAVFrame& frame) {
    if (m_scaled.GetWidth() != size.cx || m_scaled.GetHeight() != size.cy)
        m_scaled = CXAVFrame(size.cx, size.cy, AV_PIX_FMT_BGRA);
    if (m_scaled.IsEmpty() || !m_scaler.Convert(m_scaled, frame))
        return false;
    for (int y = 0; y < size.cy; ++y) {
        const uint8_t* const bytes = m_scaled.GetData() + ptrdiff_t(y) * m_scaled.GetPitch();
        const auto* const row = reinterpret_cast<const uint32_t*>(bytes);
        std::transform(row, row + size.cx, pixels.begin() + ptrdiff_t(y) * size.cx,
                       [](uint32_t pixel) { return pixel | kOpaque; });
    }
    return true;
}

CBitmap& CPreviewWnd::TakeFreePicture(CSize size) {
    CBitmap* spare = nullptr;
    for (CBitmap& picture : m_pictures) {
        if (picture.IsShared())
            continue;
        if (picture.GetSize() == size)
            return picture;
        spare = &picture;
    }
    // A new one in place of a free one of another size, else of one that the window holds, which keeps its copy.
    CBitmap& renewed = spare ? *spare : m_pictures.front();
    return renewed = CBitmap(size.cx, size.cy, kBlack);
}

void CPreviewWnd::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    const CBitmap picture = m_picture.Get();
    if (picture.GetSize() != client.Size())
        dc.FillSolidRect(client, kBlack);
    ShowPicture(picture, {(client.Width() - picture.GetWidth()) / 2, (client.Height() - picture.GetHeight()) / 2});
}

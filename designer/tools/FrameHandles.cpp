#include "designer/tools/FrameHandles.h"

namespace {

constexpr int kHandleSize = 6;

int SnapToMultiple(int length, int unit) {
    const int count = TruncToInt(std::round(double(length) / unit));
    return unit * (count != 0 ? count : length < 0 ? -1 : 1);
}

void SetCropSide(float& side, float opposite, int cut, int whole) {
    constexpr float kLeastVisible = 0.1f;
    side = std::clamp(std::min(float(cut) / float(whole), 1 - (opposite + kLeastVisible)), 0.f, 1.f);
}

} // namespace

Cursor FrameHandle::GetCursor() const {
    if (IsCorner())
        return x == y ? Cursor::SizeNWSE : Cursor::SizeNESW;
    return x != 0 ? Cursor::SizeWE : Cursor::SizeNS;
}

CRect FrameHandle::GetSquare(const CRect& frame, int reach) const {
    const CRect outer = frame.Inflated(reach, reach);
    const auto place = [](int side, int start, int length) { return start + (length - kHandleSize) * (side + 1) / 2; };
    return CRect::FromSize(place(x, outer.left, outer.Width()), place(y, outer.top, outer.Height()), kHandleSize,
                           kHandleSize);
}

CRect CHandleDrag::WithSize(CRect frame, int width, int height) const {
    if (m_handle.x < 0)
        frame.left = frame.right - width;
    else
        frame.right = frame.left + width;
    if (m_handle.y < 0)
        frame.top = frame.bottom - height;
    else
        frame.bottom = frame.top + height;
    return frame;
}

void CHandleDrag::Track(CPoint pointer, uint32_t modifiers) {
    // The pointer is taken to hold the middle of the handle, which lies outside the edge.
    constexpr int kGrip = kFrameHandleReach - kHandleSize / 2;
    const auto follow = [](int side, int position, int low, int high) {
        return side > 0 ? position - kGrip - low : side < 0 ? high - position - kGrip : high - low;
    };
    int width = follow(m_handle.x, pointer.x, m_start.left, m_start.right);
    int height = follow(m_handle.y, pointer.y, m_start.top, m_start.bottom);
    if (m_handle.IsCorner() && !(modifiers & Modifier::Alt)) {
        const double fittingWidth = double(height) * m_start.Width() / m_start.Height();
        if (fittingWidth <= width)
            width = TruncToInt(fittingWidth);
        else
            height = TruncToInt(double(width) * m_start.Height() / m_start.Width());
    }
    m_tracked = WithSize(m_start, width, height);
}

CRect CHandleDrag::GetResult(uint32_t modifiers) const {
    int width = m_tracked.Width();
    int height = m_tracked.Height();
    if (modifiers & Modifier::Alt) {
        const int side = m_handle.IsCorner() ? std::min(width, height) : m_handle.x != 0 ? width : height;
        return WithSize(m_tracked, side, side);
    }
    if (modifiers & Modifier::Ctrl) {
        width = SnapToMultiple(width, m_start.Width());
        height = SnapToMultiple(height, m_start.Height());
    }
    if (modifiers & Modifier::Shift)
        return m_start.Inflated(width - m_start.Width(), height - m_start.Height());
    return WithSize(m_tracked, width, height);
}

std::optional<std::pair<double, double>> CHandleDrag::GetScale(uint32_t modifiers) const {
    const CSize size = GetResult(modifiers).Size();
    if (size == m_start.Size())
        return std::nullopt;
    double sx = double(size.cx) / m_start.Width();
    double sy = double(size.cy) / m_start.Height();
    if (m_handle.IsCorner() && !(modifiers & Modifier::Alt))
        sx = sy = std::max(sx, sy);
    return std::pair(sx, sy);
}

GfxPointF CHandleDrag::GetScaleOrigin(const GfxRectF& bounds) const {
    // The top side counts with the top left corner.
    const bool fromRight = m_handle.x < 0 || (m_handle.x == 0 && m_handle.y < 0);
    return {bounds.x + (fromRight ? bounds.width : 0), bounds.y + (m_handle.y < 0 ? bounds.height : 0)};
}

GfxCrop CHandleDrag::ApplyCrop(GfxCrop crop, const CRect& shape, uint32_t modifiers) const {
    const CRect result = GetResult(modifiers);
    if (m_handle.x > 0)
        SetCropSide(crop.right, crop.left, shape.right - result.right, shape.Width());
    else if (m_handle.x < 0)
        SetCropSide(crop.left, crop.right, result.left - shape.left, shape.Width());
    else if (m_handle.y > 0)
        SetCropSide(crop.bottom, crop.top, shape.bottom - result.bottom, shape.Height());
    else
        SetCropSide(crop.top, crop.bottom, result.top - shape.top, shape.Height());
    for (float* side : {&crop.left, &crop.top, &crop.right, &crop.bottom})
        *side = std::clamp(*side, 0.f, 1.f);
    return crop;
}

void DrawHandleSquares(CDC& dc, std::span<const FrameHandle> handles, const CRect& frame, int reach) {
    for (const FrameHandle handle : handles) {
        const CRect square = handle.GetSquare(frame, reach);
        dc.FillSolidRect(square, 0);
        dc.FrameRect(square, 0xFFFFFF);
    }
}

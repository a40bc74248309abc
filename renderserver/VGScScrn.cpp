#include "renderserver/VGScScrn.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/SettingsStore.h"
#include "platform/window/Desktop.h"

namespace {

constexpr int kPictureId = 500;
constexpr int kBorder = 8;
constexpr int kCorner = 20;
constexpr int kMaxSide = 16384;
constexpr char kSection[] = "SecScreen";
constexpr char kPlaceKey[] = "Wnd";

// A place on a screen that has been taken away since would leave the window out of reach.
std::optional<CRect> ReadPlace() {
    const auto bytes = g_Settings ? g_Settings->GetBinary(kSection, kPlaceKey, 4 * sizeof(int32_t)) : std::nullopt;
    if (!bytes)
        return {};
    CByteReader reader(*bytes);
    const auto next = [&] { return std::clamp(reader.ReadI32(), -kMaxSide, kMaxSide); };
    const CRect place{next(), next(), next(), next()};
    return place.Intersects(GetVirtualScreenRect()) ? std::optional(place) : std::nullopt;
}

void WritePlace(const CRect& place) {
    CByteWriter writer;
    for (const int edge : {place.left, place.top, place.right, place.bottom})
        writer.WriteI32(edge);
    if (g_Settings)
        g_Settings->WriteBinary(kSection, kPlaceKey, writer.GetBytes());
}

// The corner at either end of a side, or the side itself.
HitArea AlongSide(int position, int start, int end, HitArea first, HitArea side, HitArea last) {
    const int corner = std::min(kCorner, (end - start) / 2);
    if (position < start + corner)
        return first;
    return position >= end - corner ? last : side;
}

} // namespace

bool CVGScScrn::Create(CWnd* owner) {
    return CreateWnd({}, Style::Popup, ReadPlace().value_or(CRect::FromSize({}, m_frameSize)), owner, 0,
                     ExStyle::TopMost);
}

bool CVGScScrn::OnCreate() {
    SetMinTrackSize({4 * kBorder, 4 * kBorder});
    return m_picture.Create(this, kPictureId);
}

void CVGScScrn::OnDestroy() {
    WritePlace(GetWindowRect());
}

void CVGScScrn::OnClose() {
    if (onClose)
        onClose();
}

void CVGScScrn::SetFrameSize(CSize size) {
    m_frameSize = size;
    SendSize();
}

void CVGScScrn::SetAspectPreserved(bool on) {
    m_preserveAspect = on;
    SendSize();
}

void CVGScScrn::OnSize(int width, int height) {
    CSize size{width, height};
    if (m_preserveAspect) {
        const int fittingHeight = int(std::lround(double(width) * m_frameSize.cy / m_frameSize.cx));
        const int fittingWidth = int(std::lround(double(height) * m_frameSize.cx / m_frameSize.cy));
        size =
            width - fittingWidth < height - fittingHeight ? CSize{width, fittingHeight} : CSize{fittingWidth, height};
    }
    m_picture.MoveWindow((width - size.cx) / 2, (height - size.cy) / 2, size.cx, size.cy);
}

bool CVGScScrn::PreTranslateMessage(const InputMessage& message) {
    if (message.kind != InputKind::RButtonUp || !onMenu)
        return false;
    Post(onMenu);
    return true;
}

HitArea CVGScScrn::OnNcHitTest(CPoint point) {
    using enum HitArea;
    if (m_locked)
        return Client;
    const CRect rect = GetWindowRect();
    if (point.x < rect.left + kBorder)
        return AlongSide(point.y, rect.top, rect.bottom, TopLeft, Left, BottomLeft);
    if (point.x >= rect.right - kBorder)
        return AlongSide(point.y, rect.top, rect.bottom, TopRight, Right, BottomRight);
    if (point.y < rect.top + kBorder)
        return AlongSide(point.x, rect.left, rect.right, TopLeft, Top, TopRight);
    if (point.y >= rect.bottom - kBorder)
        return AlongSide(point.x, rect.left, rect.right, BottomLeft, Bottom, BottomRight);
    return Caption;
}

#include "common/kit/MoveGrip.h"

#include "common/foundation/SettingsStore.h"

namespace {

constexpr char kSection[] = "Grip";
constexpr int kFirstLength = 300;

} // namespace

bool MoveGrip::Create(CWnd* parent, int id, int position, bool vertical) {
    m_vertical = vertical;
    m_minimum = 0;
    m_maximum = kDefaultMaximum;
    SetDefaultCursor(vertical ? Cursor::SizeWE : Cursor::SizeNS);
    const CRect rect = vertical ? CRect::FromSize(position, 0, kThickness, kFirstLength)
                                : CRect::FromSize(0, position, kFirstLength, kThickness);
    return CreateWnd({}, Style::VisibleChild, rect, parent, id);
}

void MoveGrip::SetRange(int minimum, int maximum) {
    if (minimum >= maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    SetPos(GetPos());
}

void MoveGrip::SetPos(int position) {
    const int thickness = GetEndPos() - GetPos();
    const int shift = std::max(std::min(position, m_maximum - thickness), m_minimum) - GetPos();
    MoveWindow(GetRectInParent().Translated(m_vertical ? shift : 0, m_vertical ? 0 : shift));
}

int MoveGrip::GetPos() const {
    return m_vertical ? GetRectInParent().left : GetRectInParent().top;
}

int MoveGrip::GetEndPos() const {
    return m_vertical ? GetRectInParent().right : GetRectInParent().bottom;
}

void MoveGrip::RestorePos(const QString& key) {
    m_key = key;
    if (const int stored = g_Settings && !key.isEmpty() ? g_Settings->GetInt(kSection, key, 0) : 0)
        SetPos(stored);
}

void MoveGrip::OnDestroy() {
    if (g_Settings && !m_key.isEmpty())
        g_Settings->WriteInt(kSection, m_key, GetPos());
}

void MoveGrip::OnLButtonDown(uint32_t, CPoint) {
    SetCapture();
}

void MoveGrip::OnMouseMove(uint32_t, CPoint point) {
    CWnd* const parent = GetParent();
    if (!HasCapture() || !parent)
        return;
    SetPos(GetPos() + (m_vertical ? point.x : point.y) - (GetEndPos() - GetPos()) / 2);
    parent->SendSize();
}

void MoveGrip::OnLButtonUp(uint32_t, CPoint) {
    if (HasCapture())
        ReleaseCapture();
}

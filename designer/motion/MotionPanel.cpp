#include "designer/motion/MotionPanel.h"

#include "designer/base/DesignerOptions.h"
#include "designer/document/DesignPage.h"

namespace {

constexpr int kLowerPart = 128;
constexpr int kLeftColumn = 64;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kDarkGrey = 0x404040;

} // namespace

bool CMotionPanel::Create(CWnd* parent, int id, CDesignPage* page, const std::optional<CRect>& rect,
                          uint32_t style) {
    m_page = page;
    return CreateWnd({}, style | Style::Child, rect.value_or(CRect{0, 0, 300, 300}), parent, id);
}

bool CMotionPanel::OnCreate() {
    if (!m_preview.Create(this, kPreview, {}, m_page) ||
        !m_inOut.Create("IN", Style::VisibleChild, 0, 0, kLeftColumn, 18, this, kInOut) ||
        !m_time.Create("00:00.00", Style::VisibleChild | StaticStyle::Center, {}, this, kTime) ||
        !m_ruler.Create(this, kRuler, CRect{}) || !m_tree.Create(this, kTree, {}))
        return false;
    m_tree.InsertColumn("Object", TextFormat::Left, kLeftColumn);
    m_tree.InsertColumn("Timeline", TextFormat::Left, 400);
    m_preview.SetZoom(GetOptionInt("Zoom", 100));
    m_preview.SetGuides(GuideSettings::Load());
    ShowDirection();
    return true;
}

void CMotionPanel::OnSize(int width, int height) {
    const int top = std::max(height - kLowerPart, 0);
    m_preview.MoveWindow({0, 0, width, top});
    m_inOut.MoveWindow(CRect::FromSize(0, top, kLeftColumn, 18));
    m_time.MoveWindow(CRect::FromSize(0, top + 18, kLeftColumn, 14));
    m_ruler.MoveWindow(CRect::FromSize(kLeftColumn, top, std::max(width - kLeftColumn, 0), 32));
    m_tree.MoveWindow(CRect::FromSize(0, top + 32, width, 96));
}

void CMotionPanel::ShowDirection() {
    const int start = m_entry ? -kSpan : 0;
    m_ruler.SetRange(start, start + kSpan);
    m_ruler.SetPosition(0);
    m_inOut.SetWindowText(m_entry ? "IN" : "OUT");
    m_tree.SetEntryMode(m_entry);
    m_tree.SetRange(start, start + kSpan);
    m_preview.SetPathMode(m_entry);
    m_preview.SetMotionKey(m_ruler.GetPosition());
    m_time.SetWindowText(m_ruler.FormatTime(m_ruler.GetPosition()));
    Refresh();
}

void CMotionPanel::Refresh() {
    m_tree.Refill(m_page);
    m_preview.SetPage(m_page);
}

bool CMotionPanel::OnCommand(int id, int, CWnd*) {
    if (id != kInOut)
        return false;
    m_entry = !m_entry;
    ShowDirection();
    return true;
}

intptr_t CMotionPanel::OnNotify(NotifyHeader& record) {
    if (record.id == kRuler && record.code == CTimeRuler::kPositionChanged) {
        m_time.SetWindowText(m_ruler.FormatTime(m_ruler.GetPosition()));
        m_preview.SetMotionKey(m_ruler.GetPosition());
    } else if (record.id == kPreview && record.code == MotionPathNotify::kMoved) {
        m_tree.Refill(m_page);
    }
    return 0;
}

void CMotionPanel::OnCtlColor(CWnd&, ControlColors& colors) {
    if (colors.kind == ControlColors::Kind::Static) {
        colors.text = kYellow;
        colors.back = kDarkGrey;
    }
}

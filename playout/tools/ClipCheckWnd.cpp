#include "playout/tools/ClipCheckWnd.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkStatic.h"
#include "platform/window/Input.h"

namespace {

constexpr CSize kClientSize = {640, 252};
constexpr int kBestScore = int(ClipCheckVerdict::Ok);

} // namespace

void CClipCheckReportList::DrawItem(int row, CDC& dc, const CRect& rect) {
    if (rect.IsEmpty())
        return;
    const RowColors colors = GetRowColors(row);
    dc.FillSolidRect(rect, colors.back);
    const QString& line = m_lines[row];
    if (rect.Width() <= 5 || line.isEmpty())
        return;
    dc.SetFont(CFont::Normal());
    dc.SetBkColor(kNoColor);
    dc.SetTextColor(colors.text);
    dc.DrawText(line, rect.Deflated(2, 0, 3, 0), TextFormat::Cell);
}

CClipCheckWnd::CClipCheckWnd(QString path) : m_path(std::move(path)) {
    m_clientSize = kClientSize;
}

CClipCheckWnd::~CClipCheckWnd() {
    // The thread is stopped before the lines that the list shows go.
    m_thread.reset();
    DestroyWindow();
}

void CClipCheckWnd::OnInitDialog() {
    SetWindowText("Clip Check");
    const int w = m_clientSize.cx;
    const int h = m_clientSize.cy;
    CreateStaticControl(m_path, Style::VisibleChild | StaticStyle::PathEllipsis | StaticStyle::VCenter, 4, 4, w - 8,
                        18, this);
    CMkStatic* const bar =
        CreateMkStatic({}, Style::VisibleChild | Style::Border | StaticStyle::VCenter, 4, 24, w - 8, 20, this, kProgress);
    bar->SetColor(LabelColor::Border, 0);
    bar->SetGradient(m_backColor, m_backColor, GradientMode::Vertical);
    bar->SetColor(LabelColor::Text, m_textColor);
    bar->SetProgressGradient(0xFFD0D0, 0xFF6060, 0);
    m_list.Create(this, kReport, CRect::FromSize(4, 46, w - 8, h - 74));
    CreateMkButton("Close", Style::TabChild | ButtonStyle::Default, w - 52, h - 24, 48, 20, this, kIdOk);
    const CWaitCursor waiting;
    StartCheck();
}

void CClipCheckWnd::StartCheck() {
    KillTimer(kTimer);
    m_thread.reset();
    m_lines.clear();
    m_list.ItemsChanged();
    m_thread = std::make_unique<CClipCheckThread>(m_path, DecoderThreads::One);
    SetTimer(kTimer, kTickMs);
}

void CClipCheckWnd::OnTimer(int id) {
    if (id != kTimer || !m_thread)
        return;
    const double percent = m_thread->GetProgress() * 100.0 / CClipCheck::kFullProgress;
    CWnd* const bar = GetDlgItem(kProgress);
    bar->SetWindowText(Format("%.0f %%", percent));
    SetMkStaticProgress(bar, std::clamp(int(percent), 0, 100), 0, 100);
    if (m_thread->IsRunning())
        return;
    m_result = m_thread->GetResult();
    m_thread.reset();
    KillTimer(kTimer);
    FillReport();
}

void CClipCheckWnd::FillReport() {
    m_lines.clear();
    m_list.ItemsChanged();
    if (m_result.GetFindings().empty()) {
        m_lines.append("Clip is good and will play without problems");
    } else {
        m_lines.append(Format("--- Score %d/%d ---", int(m_result.GetVerdict()), kBestScore));
        m_lines.append(m_result.GetTexts());
    }
    m_list.ItemsChanged();
}

void CClipCheckWnd::OnDestroy() {
    CWDlgClass::OnDestroy();
    KillTimer(kTimer);
    m_thread.reset();
}

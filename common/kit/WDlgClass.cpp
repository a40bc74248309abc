#include "common/kit/WDlgClass.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/Drawing.h"
#include "common/kit/MkButton.h"
#include "platform/window/Application.h"

namespace {

constexpr CSize kDefaultWindowSize{300, 150};
constexpr int kLeastTop = 20;
constexpr char kPlacementSection[] = "WindowsSize";
constexpr int kMaximizedMark = -1;
constexpr int kLargestStoredSize = 16384;

struct Placement {
    bool maximized = false;
    std::optional<CPoint> position;
    std::optional<CSize> size;
};

Placement ParsePlacement(const QString& text) {
    std::vector<int> values;
    for (const QString& piece : text.section("G:", 0, 0).split(','))
        values.push_back(piece.trimmed().isEmpty() ? -1 : ParseInt(piece));

    Placement placement;
    placement.maximized = values.size() > 1 ? values.front() == kMaximizedMark : text.trimmed().startsWith("-1");
    std::span<const int> rest = std::span(values).subspan(placement.maximized ? 1 : 0);
    if (rest.size() >= 4) {
        placement.position = {std::clamp(rest[0], -kLargestStoredSize, kLargestStoredSize),
                              std::clamp(rest[1], -kLargestStoredSize, kLargestStoredSize)};
        rest = rest.subspan(2);
    }
    if (rest.size() >= 2 && rest[0] > 0 && rest[1] > 0)
        placement.size = {std::min(rest[0], kLargestStoredSize), std::min(rest[1], kLargestStoredSize)};
    return placement;
}

CRect CenterOver(CSize size, const CRect& area, int leastTop) {
    const CRect centered = CenterIn(size, area);
    return CRect::FromSize({std::max(centered.left, 0), std::max(centered.top, leastTop)}, size);
}

} // namespace

CWDlgClass::~CWDlgClass() {
    SavePlacement();
}

bool CWDlgClass::CreateDlgWindow(CWnd* parent, int id) {
    if (IsWindow())
        return false;
    if (!parent)
        parent = GetMainWnd();
    m_placed = false;
    SetBackgroundColor(m_backColor);
    return CreateWnd({}, m_style, GetCreationRect(parent), parent, id, m_exStyle);
}

CRect CWDlgClass::GetCreationRect(const CWnd* parent) {
    if (!m_clientSize.IsEmpty())
        m_windowSize = WindowSizeForClient(m_clientSize, m_style, m_exStyle);
    if (m_windowSize.cx < 1)
        m_windowSize.cx = kDefaultWindowSize.cx;
    if (m_windowSize.cy < 1)
        m_windowSize.cy = kDefaultWindowSize.cy;
    if (m_style & Style::Child)
        return CRect::FromSize({}, m_windowSize);
    return CenterOver(m_windowSize, parent && parent->IsWindow() ? parent->GetWindowRect() : GetDesktopRect(),
                      kLeastTop);
}

bool CWDlgClass::OnCreate() {
    if (m_modal && !GetMainWnd() && !GetParent())
        SetMainWnd(this);
    m_clientSize = GetClientRect().Size();
    OnInitDialog();
    for (CWnd* child : GetChildren())
        child->SetFont(GetFont());
    if (!m_placed)
        CenterWindow();
    return true;
}

void CWDlgClass::CenterWindow() {
    if (IsZoomed() || IsIconic() || (GetStyle() & Style::Child))
        return;
    const CWnd* main = GetMainWnd();
    const bool overMain = main && main != this && main->IsWindowVisible() && !main->IsIconic();
    MoveWindow(CenterOver(GetWindowRect().Size(), overMain ? main->GetWindowRect() : GetDesktopRect(), 0));
}

int CWDlgClass::RunModal(CWnd* parent) {
    if (IsWindow())
        return -1;
    if (!parent)
        parent = GetMainWnd();
    const CWndHandle previousFocus = GetFocus();
    const CWndHandle owner = parent ? parent->GetTopLevel() : nullptr;
    const bool disablesOwner = owner && owner->IsWindowEnabled();
    ReleaseCapture();
    if (disablesOwner)
        owner->EnableWindow(false);

    m_modal = true;
    m_modalResult.reset();
    if (Create(owner.Get()) && !m_modalResult) {
        ShowWindow();
        RunMessageLoop([this] { return IsWindow() && !m_modalResult; });
    }

    if (disablesOwner && owner)
        owner->EnableWindow(true);
    ShowWindow(false);
    if (previousFocus)
        previousFocus->SetFocus();
    DestroyWindow();
    m_modal = false;
    return std::exchange(m_modalResult, std::nullopt).value_or(-1);
}

void CWDlgClass::EndDialog(int result) {
    if (m_modal)
        m_modalResult = result;
}

void CWDlgClass::OnClose() {
    if (m_modal)
        EndDialog(kIdCancel);
    else
        DestroyWindow();
}

void CWDlgClass::OnDestroy() {
    SavePlacement();
}

void CWDlgClass::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), m_backColor);
}

void CWDlgClass::OnCtlColor(CWnd&, ControlColors& colors) {
    if (colors.kind == ControlColors::Kind::Static) {
        colors.text = m_textColor;
        colors.back = m_backColor;
    } else if (IsColor(m_editBackColor)) {
        colors.text = m_editTextColor;
        colors.back = m_editBackColor;
    }
}

bool CWDlgClass::OnCommand(int id, int code, CWnd* sender) {
    if (CWnd::OnCommand(id, code, sender))
        return true;
    if (code != CommandCode::Clicked || (id != kIdOk && id != kIdCancel))
        return false;
    if (id == kIdOk)
        OnDefaultOK();
    else
        OnCancel();
    return true;
}

void CWDlgClass::CreateOkCancelButtons() {
    const CRect client = GetClientRect();
    CreateMkButton("OK", Style::TabChild | ButtonStyle::Default, client.right - 52, client.bottom - 24, 48, 20, this,
                   kIdOk);
    CreateMkButton("Cancel", Style::TabChild, 4, client.bottom - 24, 48, 20, this, kIdCancel);
}

void CWDlgClass::RestorePlacement(const QString& key, bool withPosition) {
    m_placementKey = key;
    m_placementHasPosition = withPosition;
    QString text;
    if (!g_Settings || !g_Settings->GetString(kPlacementSection, key, text))
        return;

    const Placement placement = ParsePlacement(text);
    if (placement.size) {
        MoveWindow(CRect::FromSize(placement.position.value_or(GetRectInParent().TopLeft()), *placement.size));
        m_placed = true;
        if (!placement.position && !placement.maximized)
            CenterWindow();
    }
    if (placement.maximized)
        ShowWindow(ShowCommand::Maximize);
}

void CWDlgClass::SavePlacement() const {
    if (m_placementKey.isEmpty() || !g_Settings || !IsWindow())
        return;
    const CRect rect = GetNormalRect();
    QString text = IsZoomed() ? "-1, " : "";
    // A left edge of -1 would be read back as the mark of a maximised window.
    if (m_placementHasPosition)
        text += Format("%d, %d, %d, %d", rect.left == kMaximizedMark ? 0 : rect.left, rect.top, rect.Width(),
                       rect.Height());
    else
        text += Format("%d, %d", rect.Width(), rect.Height());
    g_Settings->WriteString(kPlacementSection, m_placementKey, text);
}

bool IsWindowOfClass(const CWnd* window, const QString& className) {
    return window && window->GetClassName().compare(className, Qt::CaseInsensitive) == 0;
}

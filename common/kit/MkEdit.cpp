#include "common/kit/MkEdit.h"

#include "common/kit/Drawing.h"
#include "platform/window/Application.h"
#include "platform/window/Clipboard.h"

CMkEdit::CMkEdit() {
    SetFrame(this);
    SetDefaultCursor(Cursor::IBeam);
    EnableDoubleClicks();
}

CMkEdit::~CMkEdit() {
    SetFrame(nullptr);
}

bool CMkEdit::OnCreate() {
    m_selection = {};
    m_caret = m_scroll = 0;
    m_selecting = m_modified = false;
    return !(GetStyle() & EditStyle::MultiLine);
}

void CMkEdit::SetWindowText(const QString& text) {
    CWnd::SetWindowText(text);
    m_scroll = 0;
    MoveCaret(0);
    ReportChange();
}

void CMkEdit::SetFont(const CFont& font) {
    CWnd::SetFont(font);
    KeepCaretVisible();
}

void CMkEdit::SetSel(int start, int end) {
    const auto cut = [length = GetLength()](int index) { return index < 0 ? length : std::min(index, length); };
    m_selection = start == -1 ? TextRange() : TextRange{std::min(cut(start), cut(end)), std::max(cut(start), cut(end))};
    m_caret = m_selection.end;
    KeepCaretVisible();
}

void CMkEdit::SetReadOnly(bool readOnly) {
    ModifyStyle(EditStyle::ReadOnly, readOnly ? EditStyle::ReadOnly : 0);
}

void CMkEdit::SetMargins(int left, int right) {
    m_leftMargin = left;
    m_rightMargin = right;
    KeepCaretVisible();
}

void CMkEdit::Copy() const {
    if (!m_selection.IsEmpty() && !(GetStyle() & EditStyle::Password))
        PutClipboardText(GetWindowText().mid(m_selection.start, m_selection.end - m_selection.start));
}

void CMkEdit::Paste() {
    // A line break could neither be seen here nor be stored in a setting.
    const QString line = GetClipboardText().section('\n', 0, 0).remove('\r');
    if (!line.isEmpty())
        Replace(m_selection, line);
}

QString CMkEdit::GetShownText() const {
    return GetStyle() & EditStyle::Password ? QString(GetLength(), '*') : GetWindowText();
}

CRect CMkEdit::GetTextRect() const {
    const int edge = GetExStyle() & ExStyle::ClientEdge ? 1 : 0;
    const int spare = std::max(GetClientRect().Height() - GetFontMetrics(GetFont()).height, 0);
    return GetClientRect().Deflated(m_leftMargin + edge, (spare + 1) / 2, m_rightMargin + edge, 0);
}

int CMkEdit::GetBoundaryX(int index) const {
    const QString shown = GetShownText();
    const CRect rect = GetTextRect();
    // One pixel stays free for the caret.
    const int spare = std::max(rect.Width() - 1 - MeasureText(GetFont(), shown).cx, 0);
    const int indent = GetStyle() & EditStyle::Right ? spare : GetStyle() & EditStyle::Center ? spare / 2 : 0;
    return rect.left + indent + MeasureText(GetFont(), shown.left(index)).cx;
}

int CMkEdit::HitTest(int x) const {
    x -= m_scroll;
    int before = 0;
    for (int after = GetLength(); after - before > 1;) {
        const int middle = (before + after) / 2;
        (GetBoundaryX(middle) <= x ? before : after) = middle;
    }
    const int after = Step(before, 1);
    before = Step(after, -1);
    return x - GetBoundaryX(before) < GetBoundaryX(after) - x ? before : after;
}

int CMkEdit::Step(int index, int direction) const {
    const QString text = GetWindowText();
    index = std::clamp(index + direction, 0, GetLength());
    const bool insidePair = index > 0 && index < text.size() && text.at(index).isLowSurrogate();
    return insidePair ? index + direction : index;
}

void CMkEdit::MoveCaret(int index) {
    m_caret = index;
    m_selection = {index, index};
    KeepCaretVisible();
}

void CMkEdit::KeepCaretVisible() {
    const CRect rect = GetTextRect();
    const int boundary = GetBoundaryX(m_caret);
    // Never further than the end of the text needs.
    m_scroll = std::max(m_scroll, rect.right - 1 - GetBoundaryX(GetLength()));
    m_scroll = std::max(m_scroll, rect.left - boundary);
    m_scroll = std::min({m_scroll, rect.right - 1 - boundary, 0});
    ShowCaret(CRect::FromSize(boundary + m_scroll, rect.top, 1, GetFontMetrics(GetFont()).height));
    Invalidate();
}

int CMkEdit::GetFrameWidth() const {
    return GetExStyle() & ExStyle::StaticEdge ? 1 : 2;
}

void CMkEdit::PaintBorder(CDC& dc, const CRect& windowRect) {
    DrawFrameRings(dc, windowRect, GetFrameWidth(), m_colors.outerTopLeft, m_colors.outerBottomRight,
                   m_colors.innerTopLeft, m_colors.innerBottomRight);
}

void CMkEdit::OnPaint(CDC& dc) {
    DrawBackground(dc, GetClientRect());
    DrawContent(dc, GetTextRect());
}

void CMkEdit::DrawBackground(CDC& dc, const CRect& rect) {
    dc.FillSolidRect(rect, IsReadOnly() || !IsWindowEnabled() ? m_colors.disabledBack : m_colors.back);
}

void CMkEdit::DrawContent(CDC& dc, const CRect& rect) {
    dc.IntersectClipRect(rect);
    dc.SetTextColor(IsWindowEnabled() ? m_colors.text : m_colors.disabledText);
    dc.TextOut(GetBoundaryX(0) + m_scroll, rect.top, GetShownText());
    if (!m_selection.IsEmpty() && (HasFocus() || (GetStyle() & EditStyle::NoHideSel))) {
        dc.InvertRect({GetBoundaryX(m_selection.start) + m_scroll, rect.top, GetBoundaryX(m_selection.end) + m_scroll,
                       rect.top + dc.GetTextMetrics().height + 1});
    }
}

void CMkEdit::OnSetFocus(CWnd*) {
    KeepCaretVisible();
    NotifyParent(CommandCode::EditSetFocus);
}

void CMkEdit::OnKillFocus(CWnd*) {
    Invalidate();
    NotifyParent(CommandCode::EditKillFocus);
}

void CMkEdit::OnKeyDown(int key, bool) {
    if (m_selecting)
        return;
    switch (key) {
    case Key::Home:
        return MoveCaret(0);
    case Key::End:
        return MoveCaret(GetLength());
    case Key::Left:
    case Key::Up:
        return MoveCaret(Step(m_caret, -1));
    case Key::Right:
    case Key::Down:
        return MoveCaret(Step(m_caret, 1));
    case Key::Delete:
        if (IsShiftDown())
            Copy();
        return DeleteTowards(1);
    default:
        if (IsCtrlDown() && !IsAltDown())
            OnControlKey(key);
        else if (key == Key::Insert && IsShiftDown())
            Paste();
    }
}

void CMkEdit::OnControlKey(int key) {
    switch (key) {
    case 'A':
        return SelectAll();
    case 'C':
    case Key::Insert:
        return Copy();
    case 'V':
        return Paste();
    case 'X':
        Copy();
        return DeleteTowards(1);
    }
}

void CMkEdit::OnChar(QChar character) {
    if (m_selecting || IsCtrlDown())
        return;
    const bool isDigit = character >= '0' && character <= '9';
    if (character == '\b')
        DeleteTowards(-1);
    else if (character >= ' ' && (isDigit || !(GetStyle() & EditStyle::Number)))
        Replace(m_selection, character);
}

void CMkEdit::DeleteTowards(int direction) {
    const int other = Step(m_caret, direction);
    const TextRange range =
        m_selection.IsEmpty() ? TextRange{std::min(m_caret, other), std::max(m_caret, other)} : m_selection;
    if (!range.IsEmpty())
        Replace(range, {});
}

void CMkEdit::Replace(TextRange range, const QString& text) {
    if (IsReadOnly())
        return;
    const QString changed = GetWindowText().replace(range.start, range.end - range.start, text);
    if (m_accepts && !m_accepts(changed))
        return MessageBeep();
    CWnd::SetWindowText(changed);
    m_modified = true;
    MoveCaret(range.start + int(text.size()));
    ReportChange();
}

void CMkEdit::ReportChange() {
    if (NotifyParent(CommandCode::EditUpdate))
        NotifyParent(CommandCode::EditChange);
}

void CMkEdit::OnLButtonDown(uint32_t, CPoint point) {
    const CWndHandle alive = this;
    SetFocus();
    if (!alive)
        return;
    m_capture.Take(*this);
    m_selecting = HasCapture();
    m_anchor = HitTest(point.x);
    MoveCaret(m_anchor);
}

void CMkEdit::OnMouseMove(uint32_t, CPoint point) {
    if (!m_selecting)
        return;
    m_anchor = std::min(m_anchor, GetLength());
    m_caret = HitTest(point.x);
    m_selection = {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)};
    KeepCaretVisible();
}

void CMkEdit::OnLButtonUp(uint32_t, CPoint) {
    m_capture.HandBack(*this);
}

CMkEdit* CreateMkEdit(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return CreateOwnedChild<CMkEdit>(text, style, x, y, width, height, parent, id, ExStyle::ClientEdge);
}

CMkEdit* CreateMkEditStaticEdge(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                                int id) {
    auto* const edit = CreateOwnedChild<CMkEdit>(text, style, x, y, width, height, parent, id, ExStyle::StaticEdge);
    if (edit)
        edit->SetMargins(2, 2);
    return edit;
}

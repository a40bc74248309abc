#include "platform/window/Edit.h"

#include "platform/window/Desktop.h"
#include "platform/window/internal/Hosting.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

namespace {

Qt::Alignment GetAlignment(uint32_t style) {
    return style & EditStyle::Center ? Qt::AlignHCenter : style & EditStyle::Right ? Qt::AlignRight : Qt::AlignLeft;
}

// Between the toolkit's positions, where a line break is one character, and ours, where it is two.
int ToOuterPosition(const QString& plain, int position) {
    return position + int(plain.left(position).count('\n'));
}

int ToInnerPosition(const QString& text, int position) {
    return position - int(text.left(position).count('\r'));
}

QString WithPlainBreaks(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QLineEdit* MakeLineEdit(CWnd& window) {
    auto* const line = Host<QLineEdit>(window);
    line->setFrame(false);
    line->setMaxLength(std::numeric_limits<int>::max());
    line->setAlignment(GetAlignment(window.GetStyle()) | Qt::AlignVCenter);
    line->setEchoMode(window.GetStyle() & EditStyle::Password ? QLineEdit::Password : QLineEdit::Normal);
    line->setText(window.CWnd::GetWindowText());
    line->setCursorPosition(0);
    return line;
}

QTextEdit* MakeTextEdit(CWnd& window) {
    const uint32_t style = window.GetStyle();
    auto* const text = Host<QTextEdit>(window);
    text->setFrameShape(QFrame::NoFrame);
    text->setAcceptRichText(false);
    const bool wraps = !(style & (EditStyle::AutoHScroll | Style::HScroll));
    text->setVerticalScrollBarPolicy(style & Style::VScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(style & Style::HScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text->document()->setDocumentMargin(2);
    // The document's own option decides where lines break, so it carries the wrap mode as well as the alignment.
    QTextOption option(GetAlignment(style));
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    text->document()->setDefaultTextOption(option);
    text->setWordWrapMode(option.wrapMode());
    text->setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    text->setPlainText(WithPlainBreaks(window.CWnd::GetWindowText()));
    return text;
}

} // namespace

bool CEdit::Create(uint32_t style, const CRect& rect, CWnd* parent, int id, uint32_t exStyle) {
    return CreateWnd({}, style | Style::Child, rect, parent, id, exStyle);
}

bool CEdit::OnCreate() {
    const auto report = [window = GetHandle()] {
        if (auto* edit = window.As<CEdit>(); edit && !edit->m_settingText)
            edit->ReportChange();
    };
    if (GetStyle() & EditStyle::MultiLine)
        QObject::connect(MakeTextEdit(*this), &QTextEdit::textChanged, report);
    else
        QObject::connect(MakeLineEdit(*this), &QLineEdit::textChanged, report);
    m_reportedText = CEdit::GetWindowText();
    SetReadOnly(GetStyle() & EditStyle::ReadOnly);
    FinishHosting();
    return true;
}

void CEdit::ReportChange() {
    // The toolkit also reports changes of format.
    const QString text = CEdit::GetWindowText();
    if (std::exchange(m_reportedText, text) != text)
        SendChange();
}

void CEdit::SendChange() {
    const CWndHandle alive = this;
    OnTextChanged();
    if (alive && NotifyParent(CommandCode::EditUpdate))
        NotifyParent(CommandCode::EditChange);
}

void CEdit::SetWindowText(const QString& text) {
    if (!IsWindow())
        return;
    {
        const QScopedValueRollback guard(m_settingText, true);
        if (auto* line = GetHosted<QLineEdit>(*this)) {
            line->setText(text);
            line->setCursorPosition(0);
        } else {
            GetHosted<QTextEdit>(*this)->setPlainText(WithPlainBreaks(text));
        }
    }
    m_reportedText = CEdit::GetWindowText();
    SendChange();
}

QString CEdit::GetWindowText() const {
    if (const auto* line = GetHosted<QLineEdit>(*this))
        return line->text();
    const auto* text = GetHosted<QTextEdit>(*this);
    // Not toPlainText, which turns no-break spaces into blanks.
    return text ? text->document()
                      ->toRawText()
                      .replace(QChar::ParagraphSeparator, "\r\n")
                      .replace(QChar::LineSeparator, "\r\n")
                : QString();
}

void CEdit::SetSel(int start, int end) {
    const QString content = CEdit::GetWindowText();
    const int length = int(content.size());
    end = start == -1 ? GetSel().end : end < 0 ? length : std::min(end, length);
    start = start < 0 ? end : std::min(start, length);
    if (auto* line = GetHosted<QLineEdit>(*this)) {
        line->setCursorPosition(start);
        if (start != end)
            line->setSelection(start, end - start);
    } else if (auto* text = GetHosted<QTextEdit>(*this)) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(ToInnerPosition(content, start));
        cursor.setPosition(ToInnerPosition(content, end), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

TextRange CEdit::GetSel() const {
    if (const auto* line = GetHosted<QLineEdit>(*this)) {
        return line->hasSelectedText() ? TextRange{line->selectionStart(), line->selectionEnd()}
                                       : TextRange{line->cursorPosition(), line->cursorPosition()};
    }
    const auto* text = GetHosted<QTextEdit>(*this);
    if (!text)
        return {};
    const QString plain = text->toPlainText();
    return {ToOuterPosition(plain, text->textCursor().selectionStart()),
            ToOuterPosition(plain, text->textCursor().selectionEnd())};
}

void CEdit::SetReadOnly(bool readOnly) {
    ModifyStyle(EditStyle::ReadOnly, readOnly ? EditStyle::ReadOnly : 0);
    if (auto* line = GetHosted<QLineEdit>(*this))
        line->setReadOnly(readOnly);
    else if (auto* text = GetHosted<QTextEdit>(*this))
        text->setReadOnly(readOnly);
}

void CEdit::SetMargins(int left, int right) {
    // The toolkit keeps two pixels free by itself.
    constexpr int kOwnMargin = 2;
    if (auto* line = GetHosted<QLineEdit>(*this))
        line->setTextMargins(left - kOwnMargin, 0, right - kOwnMargin, 0);
}

void CEdit::ReplaceSel(const QString& replacement) {
    if (auto* line = GetHosted<QLineEdit>(*this))
        line->insert(replacement);
    else if (auto* text = GetHosted<QTextEdit>(*this))
        text->insertPlainText(WithPlainBreaks(replacement));
}

void CEdit::LimitText(int length) {
    m_limit = length;
    if (auto* line = GetHosted<QLineEdit>(*this))
        line->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
}

void CEdit::ScrollCaret() {
    if (auto* text = GetHosted<QTextEdit>(*this))
        text->ensureCursorVisible();
}

void CEdit::SetRightToLeft(bool rightToLeft) {
    auto* const text = GetHosted<QTextEdit>(*this);
    if (!text)
        return;
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    text->setLayoutDirection(direction);
    QTextOption option = text->document()->defaultTextOption();
    option.setTextDirection(direction);
    text->document()->setDefaultTextOption(option);
}

void CEdit::OnSetFocus(CWnd*) {
    NotifyParent(CommandCode::EditSetFocus);
}

void CEdit::OnKillFocus(CWnd*) {
    NotifyParent(CommandCode::EditKillFocus);
}

bool CEdit::IsFull() const {
    return m_limit > 0 && GetSel().IsEmpty() && CEdit::GetWindowText().size() >= m_limit;
}

void CEdit::OnChar(QChar character) {
    const bool isDigit = character >= '0' && character <= '9';
    if (!isDigit && (GetStyle() & EditStyle::Number))
        return;
    if (!IsFull())
        CHostedWnd::OnChar(character);
    else if (character.isPrint() && !(GetStyle() & EditStyle::ReadOnly))
        NotifyParent(kMaxText);
}

ControlColors CEdit::GetColors() {
    ControlColors colors = CHostedWnd::GetColors();
    if (!IsWindowEnabled() || (GetStyle() & EditStyle::ReadOnly))
        colors = {ControlColors::Kind::Static, SysColor::WindowText, SysColor::ButtonFace};
    if (CWnd* parent = GetParent())
        parent->OnCtlColor(*this, colors);
    return colors;
}

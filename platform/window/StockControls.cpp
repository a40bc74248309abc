#include "platform/window/StockControls.h"

#include "platform/window/internal/Hosting.h"
#include "platform/window/internal/RtfReader.h"

#include <QComboBox>
#include <QListWidget>
#include <QTextEdit>
#include <QTimeEdit>

bool CListBox::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return CreateWnd({}, style | Style::Child, rect, parent, id);
}

bool CListBox::OnCreate() {
    auto* const list = Host<QListWidget>(*this);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(list, &QListWidget::itemSelectionChanged, CommandSender(*this, CommandCode::SelChange));
    FinishHosting();
    return true;
}

int CListBox::AddString(const QString& text) {
    if (auto* list = GetHosted<QListWidget>(*this))
        list->addItem(text);
    return GetCount() - 1;
}

void CListBox::DeleteString(int index) {
    if (auto* list = GetHosted<QListWidget>(*this)) {
        const QSignalBlocker quiet(list);
        delete list->takeItem(index);
    }
}

void CListBox::ResetContent() {
    if (auto* list = GetHosted<QListWidget>(*this)) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int CListBox::GetCount() const {
    const auto* list = GetHosted<QListWidget>(*this);
    return list ? list->count() : 0;
}

QString CListBox::GetText(int index) const {
    return index >= 0 && index < GetCount() ? GetHosted<QListWidget>(*this)->item(index)->text() : QString();
}

void CListBox::SetCurSel(int index) {
    if (auto* list = GetHosted<QListWidget>(*this)) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
    }
}

int CListBox::GetCurSel() const {
    const auto* list = GetHosted<QListWidget>(*this);
    return list && !list->selectedItems().isEmpty() ? list->currentRow() : -1;
}

bool CComboBox::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    constexpr int kHeight = 21;
    return CreateWnd({}, (style | Style::Child) & ~Style::Border,
                     CRect::FromSize(rect.left, rect.top, rect.Width(), std::min(rect.Height(), kHeight)), parent, id);
}

bool CComboBox::OnCreate() {
    QObject::connect(Host<QComboBox>(*this), &QComboBox::activated, CommandSender(*this, CommandCode::SelChange));
    FinishHosting();
    return true;
}

QString CComboBox::GetWindowText() const {
    const auto* combo = GetHosted<QComboBox>(*this);
    return combo ? combo->currentText() : QString();
}

int CComboBox::AddString(const QString& text, int64_t data) {
    if (auto* combo = GetHosted<QComboBox>(*this)) {
        // The toolkit would select the first item by itself.
        const int selected = combo->currentIndex();
        combo->addItem(text, qlonglong(data));
        combo->setCurrentIndex(selected);
    }
    return GetCount() - 1;
}

void CComboBox::ResetContent() {
    if (auto* combo = GetHosted<QComboBox>(*this))
        combo->clear();
}

int CComboBox::GetCount() const {
    const auto* combo = GetHosted<QComboBox>(*this);
    return combo ? combo->count() : 0;
}

int64_t CComboBox::GetItemData(int index) const {
    const auto* combo = GetHosted<QComboBox>(*this);
    return combo ? combo->itemData(index).toLongLong() : 0;
}

void CComboBox::SetCurSel(int index) {
    if (auto* combo = GetHosted<QComboBox>(*this))
        combo->setCurrentIndex(index);
}

int CComboBox::GetCurSel() const {
    const auto* combo = GetHosted<QComboBox>(*this);
    return combo ? combo->currentIndex() : -1;
}

bool CDateTimeCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return CreateWnd({}, style | Style::Child, rect, parent, id);
}

bool CDateTimeCtrl::OnCreate() {
    auto* const picker = Host<QTimeEdit>(*this);
    picker->setDisplayFormat("HH:mm:ss");
    picker->setWrapping(true);
    QObject::connect(picker, &QTimeEdit::timeChanged, CommandSender(*this, CommandCode::TimeChange));
    FinishHosting();
    return true;
}

void CDateTimeCtrl::SetTime(QTime time) {
    if (auto* picker = GetHosted<QTimeEdit>(*this)) {
        const QSignalBlocker quiet(picker);
        picker->setTime(time);
    }
}

QTime CDateTimeCtrl::GetTime() const {
    const auto* picker = GetHosted<QTimeEdit>(*this);
    return picker ? picker->time() : QTime();
}

bool CRichEditCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    return CreateWnd({}, style | Style::Child, rect, parent, id);
}

bool CRichEditCtrl::OnCreate() {
    auto* const text = Host<QTextEdit>(*this);
    text->setFrameShape(QFrame::NoFrame);
    text->setReadOnly(true);
    text->setUndoRedoEnabled(false);
    FinishHosting();
    return true;
}

QString CRichEditCtrl::GetWindowText() const {
    const auto* text = GetHosted<QTextEdit>(*this);
    return text ? text->toPlainText() : QString();
}

bool CRichEditCtrl::SetRtf(const QByteArray& rtf) {
    auto* const text = GetHosted<QTextEdit>(*this);
    if (!text)
        return false;
    text->clear();
    const bool read = ReadRtf(rtf, *text->document());
    text->moveCursor(QTextCursor::Start);
    return read;
}

ControlColors CRichEditCtrl::GetColors() {
    ControlColors colors = CHostedWnd::GetColors();
    if (IsColor(GetBackgroundColor()))
        colors.back = GetBackgroundColor();
    return colors;
}

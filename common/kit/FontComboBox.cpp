#include "common/kit/FontComboBox.h"

#include "common/foundation/Text.h"

namespace {

constexpr int kPreviewTimer = 1;
constexpr int kPreviewIntervalMs = 500;

} // namespace

bool CMFontComboBox::OnCreate() {
    QStringList families = GetFontFamilies();
    std::ranges::stable_sort(families, [](const QString& a, const QString& b) { return CollateNoCase(a, b) < 0; });
    ResetContent();
    InitStorage(int(families.size()));
    for (const QString& family : families)
        AddString(family);
    SetTimer(kPreviewTimer, kPreviewIntervalMs);
    return CMComboBox::OnCreate() && m_preview.Create();
}

void CMFontComboBox::OnDestroy() {
    m_preview.DestroyWindow();
    CMComboBox::OnDestroy();
}

void CMFontComboBox::OnTimer(int) {
    const std::optional<CRect> row = IsDroppedDown() ? GetList().RowRect(GetCurSel()) : std::nullopt;
    if (row)
        m_preview.ShowText(GetDroppedRect().right, GetList().ClientToScreen(*row).top, GetItemText(GetCurSel()));
}

void CMFontComboBox::DrawItem(const CMListNotify& item) {
    CMComboBox::DrawItem(item);
    // Items with a value form a group of their own above the others.
    if (GetItemData(item.row) != 0 && GetItemData(item.row + 1) == 0) {
        for (const int y : {item.rect.bottom - 3, item.rect.bottom - 1})
            item.dc->DrawLine({item.rect.left, y}, {item.rect.right, y}, SysColor::WindowText);
    }
}

void CMFontComboBox::RejectUnknownText() {
    if (GetCurSel() < 0 && FindStringExact(0, GetWindowText()) < 0)
        SetWindowText(m_acceptedText);
}

void CMFontComboBox::OnCloseUp() {
    m_preview.ShowWindow(false);
    RejectUnknownText();
}

void CMFontComboBox::OnKillFocus(CWnd* next) {
    CMComboBox::OnKillFocus(next);
    RejectUnknownText();
}

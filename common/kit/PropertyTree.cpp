#include "common/kit/PropertyTree.h"

#include "common/kit/InPlaceEdit.h"
#include "common/kit/PopupMenu.h"

namespace {

using enum PropertyKind;

constexpr int kRowHeight = 17;
constexpr int kChoiceButtonWidth = 15;
constexpr char kDefaultPrefix[] = "Default: ";

uint32_t GetValueAlignment(PropertyKind kind) {
    if (kind == Int || kind == Int64 || kind == Double || kind == Float)
        return TextFormat::Right;
    return kind == Text ? TextFormat::Left : TextFormat::Center;
}

} // namespace

CMPropertyTree::CMPropertyTree() {
    m_rowHeight = kRowHeight;
}

std::optional<CRect> CMPropertyTree::GetValueRect(const CMPropertyItem& row) {
    return GetCellRect(&row, GetColumns().FindColumn(kValue));
}

// Drawing -------------------------------------------------------------------------------------------------------------

void CMPropertyTree::DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell) {
    const auto& row = static_cast<const CMPropertyItem&>(node);
    const uint32_t id = GetColumnId(column);
    const QString text = id == kName   ? row.GetName()
                         : id == kHelp ? row.m_help
                         : id == kInfo ? row.m_optionLetters
                                       : "";
    const uint32_t alignment = GetColumns().IsEmpty() ? TextFormat::Left : GetColumns()[column].GetAlignment();
    DrawTextCell(dc, cell, text, GetRowColors(node), TextFormat::Cell | alignment);
    if (id == kValue && !GetCellTextRect(cell).IsEmpty())
        DrawValue(row, dc, cell);
}

void CMPropertyTree::DrawValue(const CMPropertyItem& row, CDC& dc, CRect cell) const {
    if (!row.GetChoices().empty()) {
        const CRect button{std::max(cell.right - kChoiceButtonWidth, cell.left), cell.top, cell.right, cell.bottom};
        dc.FillSolidRect(button.Deflated(0, 0, 0, 1), 0x808080);
        dc.SetTextColor(0xFFFFFF);
        dc.DrawText("*", button.Translated(0, 2), TextFormat::Line | TextFormat::Center);
        cell.right = button.left;
    }
    const CRect area = GetCellTextRect(cell).Deflated(4, 0);
    if (area.IsEmpty())
        return;
    if (row.GetKind() == FlagBit && row.GetInt() == 0)
        dc.FillSolidRect(area, Rgb(255, 0, 0));
    dc.SetTextColor(GetRowColors(row).text);
    dc.DrawText(row.GetDisplayText(), area, TextFormat::Cell | GetValueAlignment(row.GetKind()));
}

// Editing -------------------------------------------------------------------------------------------------------------

intptr_t CMPropertyTree::Notify(CxTreeNotifyInfo& record, int code) {
    if (code == CxTreeNotifyCode::LeftButtonDown && GetColumnId(record.column) == kValue)
        BeginValueEdit(record);
    return CxTree::Notify(record, code);
}

void CMPropertyTree::ReportChange(CMPropertyItem& row) {
    Refresh(kRedraw);
    NotifyNode(kValueChanged, &row);
}

void CMPropertyTree::BeginValueEdit(const CxTreeNotifyInfo& press) {
    auto& row = static_cast<CMPropertyItem&>(*press.node);
    const std::optional<CRect> cell = GetValueRect(row);
    if (cell && !row.GetChoices().empty() && press.point.x >= cell->right - kChoiceButtonWidth)
        ChooseValue(row, press.screenPoint);
    else
        BeginTextEdit(row);
}

void CMPropertyTree::ChooseValue(CMPropertyItem& row, CPoint screenPoint) {
    constexpr int kDefault = -1;
    CMPopupMenu menu;
    int command = 0;
    for (const auto& choice : row.GetChoices())
        menu.AddCheckItem(choice->GetName(), ++command, row.MatchesChoice(*choice));
    menu.AddSeparator();
    menu.AddCheckItem(kDefaultPrefix + row.GetDisplayText(row.GetDefault()), kDefault, row.IsDefault());

    const int chosen = menu.TrackAtPos(screenPoint);
    if (chosen == 0)
        return;
    if (chosen == kDefault)
        row.ResetToDefault();
    else
        row.ApplyChoice(*row.GetChoices()[size_t(chosen) - 1]);
    ReportChange(row);
}

void CMPropertyTree::ChooseFlagBit(CMPropertyItem& row, CPoint screenPoint) {
    enum Command { kNo = 1, kYes };
    const bool byDefault = row.IsFlagSetInDefault();
    CMPopupMenu menu;
    menu.AddCheckItem("No", kNo, !row.IsFlagSet());
    menu.AddCheckItem("Yes", kYes, row.IsFlagSet());
    menu.AddSeparator();
    menu.AddItem(kDefaultPrefix + QString(byDefault ? "Yes" : "No"), byDefault ? kYes : kNo);
    if (const int chosen = menu.TrackAtPos(screenPoint)) {
        row.SetFlagConstant(chosen == kYes);
        ReportChange(*row.GetParentRow());
    }
}

void CMPropertyTree::BeginTextEdit(CMPropertyItem& row) {
    const PropertyKind kind = row.GetKind();
    if ((row.m_display & CMPropertyItem::kNoTextEdit) || kind == Group || kind == Flags || kind == Rational)
        return;
    CommitEdit();
    EnsureNodeVisible(&row);
    std::optional<CRect> cell = GetValueRect(row);
    if (!cell)
        return;
    if (kind == FlagBit)
        return ChooseFlagBit(row, ClientToScreen(CPoint{cell->left, cell->bottom}));
    cell->bottom = std::max(cell->bottom, cell->top + kRowHeight);
    m_editor = CMInPlaceEdit::Open(this, {.rect = *cell,
                                          .style = Style::Border | (kind == Text ? EditStyle::Left : EditStyle::Right),
                                          .id = kEditorId,
                                          .text = row.GetDisplayText(),
                                          .firstKey = Key::F2,
                                          .font = GetFont(),
                                          .growWithText = true,
                                          .userValue = reinterpret_cast<intptr_t>(&row)});
}

void CMPropertyTree::CommitEdit() {
    if (auto* editor = m_editor.As<CMInPlaceEdit>())
        editor->EndEdit(Key::Return);
}

intptr_t CMPropertyTree::OnNotify(NotifyHeader& record) {
    const auto* edit = record.As<InPlaceEditNotify>();
    if (!edit)
        return 0;
    m_editor = {};
    auto* const row = reinterpret_cast<CMPropertyItem*>(edit->userValue);
    // The rows may have been replaced while the editor was open.
    if (edit->code == Key::Escape || GetRowOfNode(row) < 0)
        return 0;
    // The shown text is rounded, so reading it back unchanged would alter the value.
    if (edit->text != row->GetDisplayText())
        row->SetValueFromEditText(edit->text);
    ReportChange(*row);
    return 0;
}

bool CMPropertyTree::OnMouseWheel(uint32_t keys, int delta, CPoint point) {
    if (auto* editor = m_editor.As<CMInPlaceEdit>())
        editor->Discard();
    return CxTree::OnMouseWheel(keys, delta, point);
}

void CMPropertyTree::OnKeyDown(int key, bool repeat) {
    if (key == Key::F2 && GetFocusItem())
        BeginTextEdit(static_cast<CMPropertyItem&>(*GetFocusItem()));
    CxTree::OnKeyDown(key, repeat);
}

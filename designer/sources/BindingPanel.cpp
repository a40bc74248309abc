#include "designer/sources/BindingPanel.h"

#include "common/dialogs/NameDlg.h"
#include "common/foundation/Text.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/WndLayout.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerHelpers.h"

using enum BindingRowKind;

namespace {

// Binding rows in UTF-16, with a terminator.
constexpr char kFilterFormat[] = "XmlFilterClipFrmt";
constexpr int kMaxMenuNames = 100;

CDataObject PackRows(const QString& binding) {
    return {.formats = {{kFilterFormat, ToUtf16Le(binding + QChar())}}};
}

// Of the element's children or of its attributes, each once.
QStringList ListNames(const CXmlNode& element, BindingRowKind kind) {
    QStringList names;
    if (kind == Branch) {
        for (const auto& child : element.GetChildren())
            names << child->GetName();
    } else {
        for (const XmlAttribute& attribute : element.GetAttributes())
            names << attribute.name;
    }
    names.removeDuplicates();
    return names.mid(0, kMaxMenuNames);
}

} // namespace

CBindingPanel::CBindingPanel(QString& binding) : m_binding(binding), m_sourceTree(PackRows) {
    m_outputTree.SetImageList("designer/binding-rows.svg", 12);
}

void CBindingPanel::SetSourceFile(const QString& path) {
    QString text;
    ReadTextFile(path, text);
    SetSourceText(text);
}

void CBindingPanel::SetSourceText(const QString& text) {
    m_source.Parse(text);
    if (IsWindow())
        ShowSource();
}

bool CBindingPanel::OnCreate() {
    CreateStaticControlUnsized("Source content", Style::VisibleChild, this, kSourceLabel);
    m_sourceTree.CreateWithColumns(this, kSourceTree);
    CreateStaticControlUnsized("Output filter", Style::VisibleChild, this, kOutputLabel);
    CreateNameValueTree(m_outputTree, this, kOutputTree, "Branch");
    CreateStaticControlUnsized("Preview", Style::VisibleChild, this, kPreviewLabel);
    CreateEditChild({}, Style::TabChild | Style::VScroll | EditStyle::MultiLine | EditStyle::ReadOnly, this, kPreview);

    m_outputTree.SetDropHandler(this);
    m_outputTree.DeleteAllItems();
    AppendRows(m_binding);
    ShowSource();
    m_sourceTree.SetFocus();
    return true;
}

void CBindingPanel::OnSize(int width, int height) {
    CWndLayout layout(this);
    layout.AddItem(kSourceLabel, 2, 0, width - 263, 14);
    layout.AddItem(kSourceTree, 2, 14, width - 264, height - 78);
    layout.AddItem(kOutputLabel, width - 261, 0, 259, 14);
    layout.AddItem(kOutputTree, width - 261, 14, 259, height - 78);
    layout.AddItem(kPreviewLabel, 4, height - 62, 40, 18);
    layout.AddItem(kPreview, 46, height - 60, width - 47, 60);
}

void CBindingPanel::ShowSource() {
    m_sourceTree.ShowDocument(m_source);
    ShowPreview();
}

void CBindingPanel::ShowPreview() {
    CXmlNode binding;
    binding.ParseFragment(m_binding);
    QString text;
    m_source.ApplyTemplate(text, binding);
    SetDlgItemText(kPreview, text);
}

void CBindingPanel::AppendRows(const QString& binding) {
    CXmlNode rows;
    rows.ParseFragment(binding);
    LoadBindingNodes(m_outputTree, m_outputTree.GetRoot(), rows);
}

void CBindingPanel::SaveAndPreview() {
    CXmlNode binding;
    SaveBindingNodes(binding, m_outputTree.GetRoot());
    m_binding = binding.GetXml();
    m_outputTree.Update();
    ShowPreview();
}

uint32_t CBindingPanel::DragOver(const DragEvent& event) {
    return event.data.Has(kFilterFormat) ? DropEffect::Copy : DropEffect::None;
}

uint32_t CBindingPanel::Drop(const DragEvent& event) {
    if (!event.data.Has(kFilterFormat))
        return DropEffect::None;
    AppendRows(FromUtf16Le(event.data.Get(kFilterFormat)));
    m_outputTree.GetRoot().SetExpanded(true);
    SaveAndPreview();
    return DropEffect::Copy;
}

intptr_t CBindingPanel::OnNotify(NotifyHeader& record) {
    const auto* notice = record.As<MTreeNotify>();
    if (!notice || notice->id != kOutputTree)
        return 0;
    CActionMenu menu;
    if (notice->code == MTreeNotify::kRightClick) {
        m_outputTree.SelectItem(notice->item, true, false);
        FillRowMenu(menu, *notice->item);
    } else if (notice->code == MTreeNotify::kRightClickOutside) {
        AddTextCommands(menu, m_outputTree.GetRoot());
        AddNameCommands(menu, m_outputTree.GetRoot(), Branch);
    } else if (notice->code == MTreeNotify::kDoubleClick && CBindingRow::KindOf(*notice->item) == Txt) {
        if (const std::optional<QString> text = AskArgument(*notice->item, "Set text", "Text"))
            SetArgument(*notice->item, *text);
    }
    menu.Track(notice->screenPoint);
    return 0;
}

void CBindingPanel::FillRowMenu(CActionMenu& menu, CMTreeItem& row) {
    const CMTreeItem* const parent = row.GetParentItem();
    const bool isBranch = CBindingRow::KindOf(row) == Branch;
    if (parent && parent->GetChild(0) != &row)
        menu.Add("Move Up", [&] { MoveRow(row, -1); });
    if (parent && parent->GetChildren().back().get() != &row)
        menu.Add("Move Down", [&] { MoveRow(row, 1); });
    if (isBranch) {
        AddTextCommands(menu, row);
        menu.Add("Add this value", [&] { AddRow(row, Vval); });
        AddNameCommands(menu, row, Branch);
        AddNameCommands(menu, row, Vatr);
    }
    if (!parent)
        return;
    if (isBranch)
        menu.AddSubMenu("Set Range", [&](CActionMenu& ranges) { AddRangeCommands(ranges, row); });
    if (isBranch || parent->GetChildCount() > 1)
        menu.AddSeparator();
    menu.Add("Delete", [&] {
        m_outputTree.DeleteItem(row.GetId());
        SaveAndPreview();
    });
}

void CBindingPanel::AddTextCommands(CActionMenu& menu, CMTreeItem& row) {
    menu.Add("Add Text", [&] { AddRow(row, Txt); });
    menu.Add("Add newline\t<br>", [&] { AddRow(row, Txt, {}, "<br>"); });
}

void CBindingPanel::AddNameCommands(CActionMenu& menu, CMTreeItem& row, BindingRowKind kind) {
    const CXmlNode* const element = row.GetParent() ? m_source.FindElement(row.GetName()) : &m_source;
    const QStringList names = element ? ListNames(*element, kind) : QStringList();
    if (names.isEmpty())
        return;
    menu.AddSubMenu(kind == Branch ? "Add Branch" : "Add Attrib", [&](CActionMenu& choices) {
        for (const QString& name : names)
            choices.Add(name, [this, &row, kind, name] { AddRow(row, kind, name); });
    });
}

void CBindingPanel::AddRangeCommands(CActionMenu& menu, CMTreeItem& row) {
    menu.Add("All branches", [&] { SetArgument(row, "*"); });
    menu.Add("First branch", [&] { SetArgument(row, {}); });
    menu.Add("Branch range", [&] {
        const std::optional<QString> entry =
            AskArgument(row, "Set branch or range", "Valid values are * or 0,1,2.. or 3-5, 4-9.. zero based");
        if (!entry)
            return;
        if (const std::optional<QString> range = ParseBranchRange(*entry))
            SetArgument(row, *range);
        else
            WarningBox(this, "\"" + *entry +
                                 "\" is no branch range.\nType * for all branches, a number such as 2, a "
                                 "range such as 3-5, or several of these, such as 0,2,4-6. Branches count from 0.");
    });
}

void CBindingPanel::AddRow(CMTreeItem& parent, BindingRowKind kind, const QString& name, const QString& argument) {
    m_outputTree.InsertItem(&parent, std::make_unique<CBindingRow>(kind, name, argument));
    parent.SetExpanded(true);
    SaveAndPreview();
}

void CBindingPanel::MoveRow(CMTreeItem& row, int step) {
    const int index = row.GetParent()->IndexOfChild(&row);
    row.GetParent()->SwapChildren(index, index + step);
    SaveAndPreview();
}

void CBindingPanel::SetArgument(CMTreeItem& row, const QString& argument) {
    row.SetText(CBindingRow::kArgumentCell, argument);
    SaveAndPreview();
}

std::optional<QString> CBindingPanel::AskArgument(const CMTreeItem& row, const QString& title, const QString& prompt) {
    CNameDlg dialog;
    dialog.m_title = title;
    dialog.m_prompt = prompt;
    dialog.m_text = row.GetText(CBindingRow::kArgumentCell);
    return dialog.RunModal(this) == kIdOk ? std::optional(dialog.m_text) : std::nullopt;
}

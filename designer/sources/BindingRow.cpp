#include "designer/sources/BindingRow.h"

#include <QRegularExpression>

using enum BindingRowKind;

namespace {

std::unique_ptr<CBindingRow> MakeRow(const CXmlNode& element) {
    const QString& name = element.GetName();
    if (name == "Branch")
        return std::make_unique<CBindingRow>(Branch, element.GetAttribute("L"), element.GetAttribute("N"));
    if (name == "Vval")
        return std::make_unique<CBindingRow>(Vval);
    if (name == "Vatr")
        return std::make_unique<CBindingRow>(Vatr, element.GetText());
    return std::make_unique<CBindingRow>(name == "Txt" ? Txt : Branch, name, element.GetText());
}

} // namespace

CBindingRow::CBindingRow(BindingRowKind kind, const QString& name, const QString& argument) : m_kind(kind) {
    SetText(0, kind == Txt ? "Txt" : kind == Vval ? "Value" : name);
    SetText(kArgumentCell, argument);
    SetFlag(kExpanded, true);
    m_image = int(kind) + 1;
}

BindingRowKind CBindingRow::KindOf(const CMTreeItem& row) {
    const auto* bindingRow = dynamic_cast<const CBindingRow*>(&row);
    return bindingRow ? bindingRow->m_kind : Branch;
}

void LoadBindingNodes(CMTree& tree, CMTreeItem& row, const CXmlNode& node) {
    for (const XmlAttribute& attribute : node.GetAttributes()) {
        if (attribute.name != "L" && attribute.name != "N")
            tree.InsertItem(&row, std::make_unique<CBindingRow>(Branch, attribute.name, attribute.value));
    }
    for (const auto& child : node.GetChildren())
        LoadBindingNodes(tree, *tree.FindItem(tree.InsertItem(&row, MakeRow(*child))), *child);
}

void SaveBindingNodes(CXmlNode& node, const CMTreeItem& row) {
    for (int index = 0; index < row.GetChildCount(); ++index) {
        const auto& child = static_cast<const CBindingRow&>(*row.GetChildItem(index));
        switch (CBindingRow::KindOf(child)) {
        case Branch: {
            CXmlNode& branch = *node.AddChild("Branch");
            branch.SetAttribute("L", child.GetName());
            if (!child.GetArgument().isEmpty())
                branch.SetAttribute("N", child.GetArgument());
            SaveBindingNodes(branch, child);
            break;
        }
        case Txt:
            node.AddChild("Txt", child.GetArgument());
            break;
        case Vval:
            node.AddChild("Vval");
            break;
        case Vatr:
            node.AddChild("Vatr", child.GetName());
            break;
        }
    }
}

std::optional<QString> ParseBranchRange(const QString& entry) {
    static const QRegularExpression kRanges(QRegularExpression::anchoredPattern(R"(\d+(-\d*)?(,\d+(-\d*)?)*)"));
    static const QRegularExpression kBlanks(R"(\s)");
    QString range = entry;
    range.remove(kBlanks);
    if (range.isEmpty() || range == "*" || kRanges.match(range).hasMatch())
        return range;
    return std::nullopt;
}

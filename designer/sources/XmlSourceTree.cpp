#include "designer/sources/XmlSourceTree.h"

#include "platform/window/DragDrop.h"

namespace {

class CSourceRow : public CMTreeItem {
public:
    // For an attribute there is no occurrence.
    CSourceRow(const QString& name, const QString& value, std::optional<int> occurrence)
        : CMTreeItem(name), m_occurrence(occurrence) {
        SetText(1, value.simplified());
        SetFlag(kExpanded, true);
    }

    bool IsElement() const { return m_occurrence.has_value(); }

    // Adds the binding rows that lead from the document to this row, and returns the innermost.
    CXmlNode* AppendPath(CXmlNode& binding) const {
        const auto* parent = dynamic_cast<const CSourceRow*>(GetParent());
        CXmlNode* const outer = parent ? parent->AppendPath(binding) : &binding;
        if (!IsElement())
            return outer->AddChild("Vatr", GetName());
        CXmlNode* const branch = outer->AddChild("Branch");
        branch->SetAttribute("L", GetName());
        if (*m_occurrence > 0)
            branch->SetAttributeInt("N", *m_occurrence);
        return branch;
    }

private:
    std::optional<int> m_occurrence; // how many earlier siblings have the same name
};

void AddRows(CMTree& tree, CMTreeItem& parent, const CXmlNode& node) {
    for (const XmlAttribute& attribute : node.GetAttributes())
        tree.InsertItem(&parent, std::make_unique<CSourceRow>(attribute.name, attribute.value, std::nullopt));
    // Without regard to case, as a binding counts them.
    std::map<QString, int> counts;
    for (const auto& child : node.GetChildren()) {
        auto row =
            std::make_unique<CSourceRow>(child->GetName(), child->GetText(), counts[child->GetName().toLower()]++);
        CMTreeItem& added = *row;
        tree.InsertItem(&parent, std::move(row));
        AddRows(tree, added, *child);
    }
}

} // namespace

void CreateNameValueTree(CMTree& tree, CWnd* parent, int id, const QString& nameTitle) {
    tree.ModifyTreeStyle(MTreeStyle::Header);
    tree.Create(parent, id);
    tree.InsertColumn(nameTitle, TextFormat::Left, 120);
    tree.InsertColumn("Value", TextFormat::Left, 160);
}

CXmlSourceTree::CXmlSourceTree(DragPacker pack) : m_pack(std::move(pack)) {
    ModifyTreeStyle(MTreeStyle::DragRows);
}

void CXmlSourceTree::CreateWithColumns(CWnd* parent, int id) {
    CreateNameValueTree(*this, parent, id, "Object");
}

void CXmlSourceTree::ShowDocument(const CXmlNode& document) {
    ModifyTreeStyle(MTreeStyle::Frozen);
    DeleteAllItems();
    AddRows(*this, GetRoot(), document);
    ModifyTreeStyle(0, MTreeStyle::Frozen);
    Update();
}

bool CXmlSourceTree::OnBeginDrag(CMTreeItem& item) {
    const auto& row = static_cast<const CSourceRow&>(item);
    CXmlNode binding;
    CXmlNode* const innermost = row.AppendPath(binding);
    if (row.IsElement())
        innermost->AddChild("Vval");
    DoDragDrop(*this, m_pack(binding.GetXml()), DropEffect::Copy | DropEffect::Link);
    return false;
}

#pragma once

#include "common/foundation/XmlNode.h"
#include "designer/treelist/MTree.h"

enum class BindingRowKind { Branch, Txt, Vval, Vatr };

// One element of a binding (docs/xml.md) as a row of a tree. The argument is a branch's range or a literal text.
class CBindingRow : public CMTreeItem {
public:
    static constexpr int kArgumentCell = 1;

    // `name` is that of the branch or attribute; the other kinds have a label of their own.
    explicit CBindingRow(BindingRowKind kind, const QString& name = {}, const QString& argument = {});

    QString GetArgument() const { return GetText(kArgumentCell); }
    // The tree's root counts as a branch.
    static BindingRowKind KindOf(const CMTreeItem& row);

private:
    BindingRowKind m_kind;
};

// Appends a row for each child of the node, and an element for each child of the row, at all depths.
void LoadBindingNodes(CMTree& tree, CMTreeItem& row, const CXmlNode& node);
void SaveBindingNodes(CXmlNode& node, const CMTreeItem& row);

// A typed range as it is stored, without blanks: "*"; a number, "N-M" or "N-", or several of these separated by
// commas; empty for the first branch. None when the entry is not one of these.
std::optional<QString> ParseBranchRange(const QString& entry);

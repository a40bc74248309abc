#include "common/kit/ShellFolderTree.h"

#include "common/foundation/Text.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QDir>
#include <QDirIterator>

namespace {

constexpr int kRowHeight = 18;
constexpr int kIconSize = 16;
constexpr QDir::Filters kShownFolders = QDir::Dirs | QDir::NoDotAndDotDot;

// In the order of the icon strip.
enum class FolderKind { Desktop, Computer, Network, Drive, Folder };

class CFolderNode : public CTreeNode {
public:
    CFolderNode(FolderKind kind, QString name, QString path = {})
        : m_kind(kind), m_name(std::move(name)), m_path(std::move(path)) {
        const bool hasSubFolders =
            kind == FolderKind::Folder ? QDirIterator(m_path, kShownFolders).hasNext() : kind != FolderKind::Network;
        SetFlag(kMayHaveChildren, hasSubFolders);
    }

    QString GetName() const override { return m_name; }
    FolderKind GetKind() const { return m_kind; }
    const QString& GetPath() const { return m_path; }

private:
    FolderKind m_kind;
    QString m_name;
    QString m_path;
};

FolderKind GetKind(const CTreeNode& node) {
    return static_cast<const CFolderNode&>(node).GetKind();
}

bool LiesIn(const QString& path, const QString& folder) {
    return !folder.isEmpty() && (path == folder || path.startsWith(AddTrailingSlash(folder)));
}

} // namespace

CMShellFolderTree::CMShellFolderTree() {
    m_rowHeight = kRowHeight;
}

bool CMShellFolderTree::OnCreate() {
    auto desktop = std::make_unique<CFolderNode>(FolderKind::Desktop, "Desktop", QDir::homePath());
    LoadChildren(*desktop);
    SetRoot(std::move(desktop));
    return CxTree::OnCreate();
}

QString CMShellFolderTree::GetNodePath(const CTreeNode* node) {
    const auto* folder = dynamic_cast<const CFolderNode*>(node);
    return folder ? folder->GetPath() : QString();
}

QStringList CMShellFolderTree::ListSubFolders(const QString& folder) const {
    QStringList names = QDir(folder).entryList(kShownFolders, QDir::Name);
    if (m_requestedPath != folder && LiesIn(m_requestedPath, folder)) {
        const QString onTheWay = m_requestedPath.mid(AddTrailingSlash(folder).size()).section('/', 0, 0);
        if (!names.contains(onTheWay) && FolderExists(JoinPath(folder, onTheWay)))
            names.append(onTheWay);
    }
    std::ranges::stable_sort(names, [](const QString& a, const QString& b) { return CollateNatural(a, b) < 0; });
    return names;
}

bool CMShellFolderTree::LoadChildren(CTreeNode& node) {
    for (const CTreeNode::Ptr& child : node.GetChildren())
        ForgetSubtree(*child);
    node.ClearChildren();

    if (GetKind(node) == FolderKind::Desktop) {
        node.AddChild(std::make_unique<CFolderNode>(FolderKind::Computer, "Computer"));
        node.AddChild(std::make_unique<CFolderNode>(FolderKind::Network, "Network"));
    } else if (GetKind(node) == FolderKind::Computer) {
        node.AddChild(std::make_unique<CFolderNode>(FolderKind::Drive, "/", "/"));
    }
    const QString folder = GetNodePath(&node);
    if (FolderExists(folder)) {
        for (const QString& name : ListSubFolders(folder))
            node.AddChild(std::make_unique<CFolderNode>(FolderKind::Folder, name, JoinPath(folder, name)));
        return true;
    }
    return GetKind(node) != FolderKind::Folder;
}

bool CMShellFolderTree::Expand(CTreeNode& node, bool expand) {
    const CWaitCursor wait;
    return CxTree::Expand(node, expand && LoadChildren(node));
}

CTreeNode* CMShellFolderTree::OpenWayTo(const QString& path) {
    const bool inHome = LiesIn(path, GetNodePath(GetRoot()));
    const auto leadsThere = [&](const CTreeNode::Ptr& child) {
        return GetKind(*child) == FolderKind::Computer ? !inHome : LiesIn(path, GetNodePath(child.get()));
    };
    CTreeNode* node = GetRoot();
    while (GetNodePath(node) != path) {
        if (!node->IsExpanded() || std::ranges::none_of(node->GetChildren(), leadsThere))
            LoadChildren(*node);
        node->SetExpanded(true);
        const auto next = std::ranges::find_if(node->GetChildren(), leadsThere);
        if (next == node->GetChildren().end())
            return nullptr;
        node = next->get();
    }
    return node;
}

bool CMShellFolderTree::SelectPath(const QString& path) {
    const CWaitCursor wait;
    m_requestedPath = FolderExists(path) ? QDir::cleanPath(QDir(ToSystemPath(path)).absolutePath()) : QString();
    CTreeNode* const target = GetRoot() && !m_requestedPath.isEmpty() ? OpenWayTo(m_requestedPath) : nullptr;
    Refresh();
    SelectItem(target, true, false);
    return target != nullptr;
}

void CMShellFolderTree::DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell) {
    const RowColors colors = GetRowColors(node);
    DrawTextCell(dc, cell, {}, colors);
    if (column != 0 || cell.IsEmpty())
        return;
    const CBitmap icons = LoadBitmapResource("common/kit/folders.svg");
    dc.DrawBitmap(cell.left + 2, cell.top + 1, icons.GetCell(int(GetKind(node)), kIconSize));
    DrawTextCell(dc, cell.Deflated(kIconSize + 2, 0, 0, 0), node.GetName(), colors);
}

void CMShellFolderTree::OnLButtonDblClk(uint32_t keys, CPoint point) {
    CxTree::OnLButtonDblClk(keys, point);
    if (CTreeNode* const node = NodeAt(point.x, point.y))
        ExpandItem(node, !node->IsExpanded());
}

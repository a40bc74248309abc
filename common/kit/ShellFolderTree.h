#pragma once

#include "common/kit/XTree.h"

// The folder pane of the file dialogs. "Desktop" is the home folder; below it lie "Computer", which holds "/",
// "Network", which is empty, and the home's own folders. A folder is listed anew each time it is expanded.
// Hidden folders show only on the way to a path that was asked for.
class CMShellFolderTree : public CxTree {
public:
    CMShellFolderTree();

    // Without a closing separator. Empty for none, and for "Computer" and "Network".
    QString GetSelectedPath() const { return GetNodePath(GetFocusItem()); }
    static QString GetNodePath(const CTreeNode* node);
    // Opens the way to a folder and selects it, without telling the parent. False, with nothing selected, when there is
    // no such folder.
    bool SelectPath(const QString& path);

    void DeleteItems(const Nodes&) override {}

protected:
    bool OnCreate() override;
    bool Expand(CTreeNode& node, bool expand) override;
    bool CanDrop(const CDataObject&, const CTreeNode&, const CTreeNode*) override { return false; }
    void DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;

private:
    // False when the folder is gone.
    bool LoadChildren(CTreeNode& node);
    QStringList ListSubFolders(const QString& folder) const;
    CTreeNode* OpenWayTo(const QString& path);

    QString m_requestedPath;
};

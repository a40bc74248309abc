#pragma once

#include "common/kit/PropertyItem.h"
#include "common/kit/XTree.h"

// Shows a tree of CMPropertyItem and lets the user change the values in place: by typing, from a menu of the row's
// choices, or by switching flag bits. The owner adds the columns, with the ids below.
class CMPropertyTree : public CxTree {
public:
    enum ColumnId { kName, kValue, kHelp, kInfo };

    // Sent with the row, besides the CxTreeNotifyCode ones, after the user has given it a value.
    static constexpr int kValueChanged = 201;
    static constexpr int kEditorId = 500;

    CMPropertyTree();

    // For a left press in the value column.
    void BeginValueEdit(const CxTreeNotifyInfo& press);
    // Opens the editor, or a flag bit's menu.
    void BeginTextEdit(CMPropertyItem& row);
    // Takes what has been typed into an open editor.
    void CommitEdit();

protected:
    intptr_t Notify(CxTreeNotifyInfo& record, int code) override;
    void DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnKeyDown(int key, bool repeat) override;

private:
    std::optional<CRect> GetValueRect(const CMPropertyItem& row);
    void DrawValue(const CMPropertyItem& row, CDC& dc, CRect cell) const;
    void ChooseValue(CMPropertyItem& row, CPoint screenPoint);
    void ChooseFlagBit(CMPropertyItem& row, CPoint screenPoint);
    void ReportChange(CMPropertyItem& row);

    CWndHandle m_editor;
};

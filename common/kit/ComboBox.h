#pragma once

#include "common/kit/MList.h"
#include "common/kit/MkButton.h"

// The kit's drop-down list: a button that shows the chosen item, and a CMList that opens below it. Each item is a text
// and a value. The parent gets CommandCode::SelChange whenever the user selects, even the same item again.
// GetWindowText is the text on the button.
class CMComboBox : public CWnd {
public:
    static constexpr int kItemHeight = 16;

    uint32_t m_exStyle = 0;
    bool m_focusParentOnEnter = false; // on Escape too

    CMComboBox();
    ~CMComboBox() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    bool CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    QString GetClassName() const override { return "CMComboBox"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }
    bool PreTranslateMessage(const InputMessage& message) override;
    void SetWindowText(const QString& text) override { m_face.SetWindowText(text); }
    QString GetWindowText() const override { return m_face.GetWindowText(); }
    void SetFont(const CFont& font) override;

    // Returns the index.
    int AddString(const QString& text, uint32_t value = 0);
    void ResetContent();
    // Reserves room for that many more items.
    void InitStorage(int count);
    int GetCount() const { return int(m_items.size()); }
    // Empty and 0 when there is no such item.
    QString GetItemText(int index) const;
    uint32_t GetItemData(int index) const;
    // -1 when there is no such item.
    int GetItemHeight(int index) const { return IsItem(index) ? kItemHeight : -1; }

    // -1 is none. Sends nothing.
    void SetCurSel(int index);
    int GetCurSel() const { return m_current; }
    // These ignore case, begin at `start` and go once round. -1 when nothing fits.
    int FindStringPrefix(int start, const QString& text) const;
    int FindStringExact(int start, const QString& text) const;

    void ShowDropDown(bool show);
    bool IsDroppedDown() const { return m_list.IsWindowVisible(); }
    // In screen coordinates.
    CRect GetDroppedRect() const { return m_list.GetWindowRect(); }
    CMList& GetList() { return m_list; }

protected:
    // One row of the open list.
    virtual void DrawItem(const CMListNotify& item);
    virtual void OnCloseUp() {}

    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override { m_face.MoveWindow(0, 0, width, height); }
    void OnEnable(bool enabled) override;
    void OnKillFocus(CWnd* next) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    struct Item {
        QString text;
        uint32_t value;
    };

    bool IsItem(int index) const { return index >= 0 && index < GetCount(); }
    int FindItem(int start, const std::function<bool(const QString&)>& fits) const;
    void OpenList();
    // Closes the list and goes back to the item that was selected when it opened.
    void CancelList();
    // Closes the list and takes the item that the mouse has highlighted.
    void AcceptList();
    void OnListSelection(int row, SelectedBy how);
    void SelectAndNotify(int index);
    bool HandleKey(int key);
    void SelectByInitial(QChar character);

    CMkButton m_face;
    CMList m_list;
    std::vector<Item> m_items;
    int m_current = -1;
    int m_selectionAtOpening = -1;
};

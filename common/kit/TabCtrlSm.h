#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

namespace TabFlag {
constexpr uint32_t TextOnly = 0x02;          // like Hidden
constexpr uint32_t FixedRows = 0x10;         // all rows lie at one height, and selecting does not rearrange them
constexpr uint32_t Hidden = 0x80;            // no tabs are laid out or drawn; the page fills the window
constexpr uint32_t NoTabs = 0x8000;          // the same, without the band behind the tabs
constexpr uint32_t OwnerPages = 0x01000000;  // the owner makes the page windows; they are only placed, shown and hidden
constexpr uint32_t DeletePages = 0x02000000; // page objects are deleted with their tabs
} // namespace TabFlag

struct TabNotify : NotifyHeader {
    enum Code { kSelected = 100, kRightClick = 102, kButtonClick = 103 };

    int index = 0;
    int tabId = -1;
    uint32_t keys = 0; // these three with kRightClick
    CPoint point;
    CPoint screenPoint;
    CRect buttonRect; // with kButtonClick, in screen coordinates
};

// The kit's tab strip: rows of slanted tabs, the selected one always in the bottom row, and a small button at the
// right end. Tabs may be added before the window exists. A `key` is a tab's index when `byIndex`, else its id.
class CMTabCtrlSm : public CWnd {
public:
    enum class PageKind { None, Dialog, Static, NestedTabs };

    struct Tab {
        QString text;
        int id = -1;
        CRect rect;
        PageKind kind = PageKind::None;
        CWnd* page = nullptr;
    };

    CMTabCtrlSm();
    ~CMTabCtrlSm() override;

    // `flags` are TabFlag bits.
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id, uint32_t flags = 0);
    bool CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id, uint32_t flags = 0);
    bool CreateFromItem(int id, CWnd* parent, uint32_t flags = 0);
    QString GetClassName() const override { return "CMTabCtrlSm"; }

    // Both return the index of the last tab.
    int AddTab(const QString& text, int id) { return InsertTab(GetTabCount(), text, id); }
    int InsertTab(int index, const QString& text, int id) { return Insert(index, {.text = text, .id = id}); }
    virtual void RemoveTab(int index);
    void DeleteAllTabs();

    // The tab's index, or -1 when there is none or CanSelect refuses.
    int SelectTab(int key, bool byIndex);
    bool SelectTabById(int id) { return SelectTab(id, false) >= 0; }
    // The selected index or id; -1 for none.
    int GetSelection(bool byIndex) const;
    bool HasValidSelection() const { return GetTab(m_selected, true) != nullptr; }

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    int FindTabById(int id) const;
    int GetTabId(int index) const;
    const Tab* GetTab(int key, bool byIndex) const;
    QString GetTabText(int key, bool byIndex) const;
    void SetTabText(int key, bool byIndex, const QString& text);
    int HitTest(int x, int y) const;

    virtual CRect GetClientArea() const { return GetClientRect(); }
    virtual CRect GetTabsRect() const;
    virtual CRect GetPageRect() const;

    uint32_t m_exStyle = 0; // for the next creation
    ColorRef m_backColor = g_Theme.ThemeTabBack;
    ColorRef m_bandColor = g_Theme.ThemeTabBand;
    ColorRef m_faceColor = g_Theme.ThemeTabFace;
    ColorRef m_textColor = g_Theme.ThemeTabText;
    ColorRef m_lightColor = g_Theme.ThemeTabLight;
    ColorRef m_darkColor = g_Theme.ThemeTabDark;
    CBitmap m_buttonIcon;
    CBitmap m_pressedButtonIcon;

protected:
    virtual void OnButtonClick(const CRect& button);
    virtual void DrawButton(CDC& dc, bool pressed);
    virtual void RecalcLayout();
    virtual bool CanSelect(int /*index*/) { return true; }
    virtual void OnSelChanged(int index);
    virtual void OnTabRightClick(int index, uint32_t keys, CPoint point);

    bool HasFlag(uint32_t flags) const { return m_flags & flags; }
    int Insert(int index, Tab tab);
    // Takes the tab away and moves the selection to a neighbour, telling nobody.
    void Erase(int index);
    // For a strip that has no window yet.
    void MarkSelected(int index) { m_selected = index; }

    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;

private:
    using Row = std::vector<int>;

    int FindTab(int key, bool byIndex) const;
    bool ShowsTabs() const { return !HasFlag(TabFlag::NoTabs | TabFlag::TextOnly | TabFlag::Hidden); }
    int GetTabHeight() const;
    CRect GetButtonRect() const;
    void WrapRows(const CRect& area);
    void TabsChanged();
    void ReleasePage(const Tab& tab) const;
    void DrawRows(CDC& dc);
    void DrawTab(CDC& dc, int index) const;

    std::vector<Tab> m_tabs;
    std::vector<Row> m_rows; // top to bottom; none is empty
    uint32_t m_flags = 0;
    int m_selected = -1;
    bool m_buttonPressed = false;
};

#pragma once

#include "common/kit/MouseCapture.h"
#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

#include <functional>

// The kit's one-line text field, shaped by its EditStyle. It sends its parent EditSetFocus and EditKillFocus, and
// EditUpdate then EditChange for every change of the text, the program's own too.
class CMkEdit : public CWnd, public CTextField, private CWndFrame {
public:
    struct Colors {
        ColorRef back = g_Theme.ThemeEditBack;
        ColorRef text = g_Theme.ThemeEditText;
        ColorRef disabledBack = g_Theme.ThemeEditBackDisabled; // read-only too
        ColorRef disabledText = g_Theme.ThemeEditTextDisabled;
        ColorRef outerBottomRight = g_Theme.ThemeEditRingOuterBR;
        ColorRef innerBottomRight = g_Theme.ThemeEditRingInnerBR;
        ColorRef outerTopLeft = g_Theme.ThemeEditRingOuterTL;
        ColorRef innerTopLeft = g_Theme.ThemeEditRingInnerTL;
    };

    CMkEdit();
    ~CMkEdit() override;
    QString GetClassName() const override { return "CMkEdit"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }

    void SetWindowText(const QString& text) override;
    void SetFont(const CFont& font) override;
    void SetSel(int start, int end) override;
    TextRange GetSel() const override { return m_selection; }
    void SetReadOnly(bool readOnly) override;
    void SetMargins(int left, int right) override;
    // Whether the user has changed the text.
    bool IsModified() const { return m_modified; }

    // A password field copies nothing.
    void Copy() const;
    void Paste();
    // What the user types, pastes or deletes is taken only when the whole text then passes; none takes everything.
    void SetTextFilter(std::function<bool(const QString&)> accepts) { m_accepts = std::move(accepts); }

protected:
    virtual void PaintBorder(CDC& dc, const CRect& windowRect);
    virtual void DrawBackground(CDC& dc, const CRect& rect);
    virtual void DrawContent(CDC& dc, const CRect& rect);

    bool OnCreate() override;
    void OnSize(int, int) override { KeepCaretVisible(); }
    void OnPaint(CDC& dc) override;
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;
    void OnKeyDown(int key, bool repeat) override;
    void OnChar(QChar character) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t, CPoint) override { SelectAll(); }
    void OnCaptureLost() override { m_selecting = false; }

private:
    int GetFrameWidth() const override;
    void PaintFrame(CDC& dc, const CRect& windowRect) override { PaintBorder(dc, windowRect); }
    void OnMessage(Event) override {}

    bool IsReadOnly() const { return GetStyle() & EditStyle::ReadOnly; }
    int GetLength() const { return int(GetWindowText().size()); }
    QString GetShownText() const;
    CRect GetTextRect() const;
    // Where a character boundary lies in the client area before scrolling.
    int GetBoundaryX(int index) const;
    int HitTest(int x) const;
    // The next boundary in that direction that does not split a surrogate pair.
    int Step(int index, int direction) const;
    void MoveCaret(int index);
    void KeepCaretVisible();
    void OnControlKey(int key);
    void DeleteTowards(int direction);
    void Replace(TextRange range, const QString& text);
    void ReportChange();

    Colors m_colors;
    TextRange m_selection;
    int m_caret = 0;
    int m_anchor = 0;
    int m_scroll = 0; // pixels, never positive
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    bool m_selecting = false;
    bool m_modified = false;
    CMouseCapture m_capture;
    std::function<bool(const QString&)> m_accepts;
};

// The object belongs to its window. Null when the creation fails, as it does with EditStyle::MultiLine.
CMkEdit* CreateMkEdit(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
CMkEdit* CreateMkEditStaticEdge(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                                int id);

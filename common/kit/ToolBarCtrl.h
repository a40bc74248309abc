#pragma once

#include "common/kit/Drawing.h"
#include "platform/window/Wnd.h"

class CMToolTip;

namespace ToolBarFlag {
constexpr uint32_t StaticEdge = 0x01;
constexpr uint32_t Gradient = 0x02;
constexpr uint32_t OneLine = 0x10;      // buttons never wrap, and the owner chooses the height
constexpr uint32_t DragsParent = 0x100; // a press beside the raised buttons moves the parent window
} // namespace ToolBarFlag

namespace ToolButtonFlag {
constexpr uint32_t AlignRight = 0x02; // neighbours with this flag go to the right end together
constexpr uint32_t Hidden = 0x04;
constexpr uint32_t FixedWidth = 0x08;
constexpr uint32_t Bold = 0x10;
constexpr uint32_t NewLine = 0x40;
constexpr uint32_t Disabled = 0x80;
} // namespace ToolButtonFlag

// The arrow of a drop-down button was pressed; see GetButtonScreenRect for where the menu belongs.
struct ToolBarNotify : NotifyHeader {
    enum Code { kDropDown = -710 };

    int item = 0;
};

// The kit's tool bar, which also serves as menu bar and status bar. A click sends the parent the button's id as a
// command. Buttons are addressed by that id; an id that no button has is ignored.
class CMToolBarCtrl : public CWnd {
public:
    static constexpr int kNoImage = -1;

    CMToolBarCtrl();
    ~CMToolBarCtrl() override;

    // `strip` names a compiled-in strip of square images with sides of `imageSize`, or is empty. Its own alpha is
    // its mask. `flags` are ToolBarFlag bits.
    bool Create(CWnd* parent, const QString& strip, int imageSize, int id, uint32_t flags,
                uint32_t style = Style::VisibleChild, const CRect& rect = {0, 0, 300, 20});
    bool CreateAt(CWnd* parent, int x, int y, int width, int height, const QString& strip, int imageSize, int id,
                  uint32_t flags, uint32_t style = Style::VisibleChild);
    QString GetClassName() const override { return "CMToolBarCtrl"; }

    // `flags` are ToolButtonFlag bits. A plain button is flat; a check button is raised under the mouse and sinks when
    // pressed. Only SetCheck checks either.
    void AddButton(int id, const QString& caption, int image = kNoImage, uint32_t flags = 0);
    void AddCheckButton(int id, const QString& caption, int image = kNoImage, uint32_t flags = 0);
    void AddDropDownButton(int id, const QString& caption, int image = kNoImage, uint32_t flags = 0);
    void AddSeparator(int id = 0);
    void InsertButton(int index, int id, const QString& caption, int image = kNoImage, uint32_t flags = 0);
    void InsertCheckButton(int index, int id, const QString& caption, int image = kNoImage, uint32_t flags = 0);
    bool RemoveButton(int id);
    void DeleteAllButtons();

    void SetButtonText(int id, const QString& caption);
    QString GetButtonText(int id) const;
    // A negative width lets the button fit its contents again.
    void SetButtonWidth(int id, int width);
    void ShowButton(int id, bool show);
    bool IsButtonVisible(int id) const;
    void EnableButton(int id, bool enable);
    bool IsButtonEnabled(int id) const;
    void SetCheck(int id, int state);
    int GetCheck(int id) const;
    void SetImage(int id, int image);
    // The text is markup (see docs/rich-text.md); `icon` names a compiled-in picture to go before it.
    void SetButtonTooltip(const QString& text, int id, const QString& icon = {});

    void SetButtonStyles(int id, const CMStateStyles& styles);
    void ResetButtonStyles(int id);
    void SetButtonColors(int id, ColorRef face, ColorRef caption);
    // Valid after the creation.
    CMStateStyles GetDefaultStyles() const { return m_defaultStyles; }
    void SetBackColor(ColorRef color);

    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // The index, or -1.
    int FindButton(int id) const;
    // Empty for an id that no button has.
    CRect GetButtonRect(int id) const;
    CRect GetButtonScreenRect(int id) const;

    bool PreTranslateMessage(const InputMessage& message) override;

    // What the next creation uses.
    ColorRef m_backColor = g_Theme.ThemeMenu;
    ColorRef m_textColor = g_Theme.ThemeMenuText;
    ColorRef m_disabledTextColor = g_Theme.ThemeGrayText;
    ColorRef m_gradientTopColor = g_Theme.ThemeMenuLight;
    ColorRef m_gradientBottomColor = g_Theme.ThemeMenuDark;
    ColorRef m_lightFrameColor = g_Theme.ThemeHighlight;
    ColorRef m_darkFrameColor = g_Theme.ThemeShadow;
    int m_buttonHeight = 20;
    int m_fontSize = 8; // points
    int m_buttonGap = 1;

protected:
    virtual void SendButtonCommand(int id);
    virtual void OnDropDown(int id);

    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;

private:
    enum class Kind { Separator, Raised, DropDown, Flat };

    struct Button {
        int id = 0;
        Kind kind = Kind::Separator;
        QString caption;
        int image = kNoImage;
        uint32_t flags = 0;
        int checked = 0;
        std::optional<CMStateStyles> styles;
        CPoint position;
        int width = 0;

        bool Has(uint32_t flag) const { return flags & flag; }
        bool IsRaised() const { return kind == Kind::Raised || kind == Kind::DropDown; }
    };

    void MakeDefaultStyles();
    void Insert(int index, Button button);
    Button* Find(int id);
    const Button* Find(int id) const;
    // False when nothing changed.
    bool SetButtonFlag(int id, uint32_t flag, bool on);
    CFont GetButtonFont(const Button& button) const;
    int Measure(const Button& button) const;
    CRect GetRect(const Button& button) const;
    int HitTest(CPoint point) const;
    void Arrange();
    void PlaceButtons();
    int GetGroupWidth(size_t first) const;
    CRect GetToolRect(const Button& button) const;
    void MoveTools();
    void SetMouseState(int hot, int pressed);

    bool IsFollowedOnItsLine(size_t index) const;
    void DrawButton(CDC& dc, int index) const;
    void DrawContents(CDC& dc, const Button& button, const CRect& rect, ColorRef textColor) const;
    void DrawHotFrame(CDC& dc, const Button& button, const CRect& rect, const CMStateStyles& styles,
                      bool pressed) const;

    uint32_t m_flags = 0;
    CMStateStyles m_defaultStyles;
    CMFillStyle m_backStyle;
    CBitmap m_images;
    int m_imageSize = 0;
    std::vector<Button> m_buttons;
    int m_hot = -1;
    int m_pressed = -1;
    bool m_arrowPressed = false;
    std::unique_ptr<CMToolTip> m_toolTip;
};

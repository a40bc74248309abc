#pragma once

#include "common/kit/MouseCapture.h"
#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

#include <array>

// Sent to the parent when the right button, pressed on a button, is released.
struct MkButtonNotify : NotifyHeader {
    enum Code { kRightClick = 101, kRightReleasedOutside = 102 };

    uint32_t keys = 0;
    CPoint point;
    CPoint screenPoint;
};

enum class ButtonColor {
    FaceStart,
    FaceEnd,
    Text,
    PressedFace,
    PressedFaceEnd,
    PressedText,
    DisabledFace,
    DisabledText,
    DisabledCheckedFace,
    DisabledCheckedText,
    Frame,
    DisabledFrame,
    Surround, // round a check box; the dialog's background
    Count
};

// The kit's push button and check box, shaped by its ButtonStyle. A click sends the parent CommandCode::Clicked.
class CMkButton : public CWnd, public CCheckable {
public:
    enum Option : uint32_t { kNeverHot = 1u << 30 };

    CMkButton();
    bool Create(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    QString GetClassName() const override { return "CMkButton"; }
    void SetWindowText(const QString& text) override;

    int GetCheck() const override { return m_check; }
    void SetCheck(int state) override;
    // Acts as a click by the user does.
    void Click();
    bool IsHot() const { return m_hot && !(m_options & kNeverHot); }

    void SetColor(ButtonColor role, ColorRef color);
    ColorRef GetColor(ButtonColor role) const { return m_colors.at(size_t(role)); }
    void SetBkGradient(ColorRef start, ColorRef end, uint8_t mode);
    // The frame's five shades are derived from this grey.
    void SetFrameColor(ColorRef base);
    void ModifyOptions(uint32_t set, uint32_t clear);

    // Drawn centred over the face; a null bitmap takes it away.
    void SetPicture(const CBitmap& picture);
    CSize GetPictureArea() const;

protected:
    virtual void DrawFrame(CDC& dc, const CRect& rect);
    virtual void DrawFace(CDC& dc, const CRect& rect);
    virtual void DrawCaption(CDC& dc, const CRect& rect);
    static void DrawCentered(CDC& dc, const CRect& rect, const CBitmap& picture);

    bool OnCreate() override;
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override;
    void OnKeyDown(int key, bool repeat) override;
    void OnSetFocus(CWnd*) override { Invalidate(); }
    void OnKillFocus(CWnd*) override { Invalidate(); }

private:
    struct FrameShades {
        ColorRef darkest = g_Theme.ThemeButtonFrameDarkest;
        ColorRef dark = g_Theme.ThemeButtonFrameDark;
        ColorRef base = g_Theme.ThemeButtonFrameBase;
        ColorRef light = g_Theme.ThemeButtonFrameLight;
        ColorRef lightest = g_Theme.ThemeButtonFrameLightest;
    };

    bool IsCheckBox() const;
    bool IsDown() const { return m_check != kUnchecked || m_held != 0; }
    std::array<ColorRef, 4> GetRingColors() const;
    ColorRef GetCaptionColor() const;
    void DrawCheckBox(CDC& dc) const;
    void Press(uint32_t button, CPoint point);
    void Release(uint32_t button);
    void SetHot(bool hot);

    int m_check = kUnchecked;
    uint32_t m_held = 0; // MouseKey bits
    bool m_hot = false;
    uint32_t m_options = 0;
    CMouseCapture m_capture;
    std::array<ColorRef, size_t(ButtonColor::Count)> m_colors;
    FrameShades m_shades;
    uint8_t m_gradientMode = g_Theme.ThemeButtonGradientMode;
    CBitmap m_picture;
};

// A button that shows one frame of a strip: at rest, hot, checked, checked and hot.
class CMkImageButton : public CMkButton {
public:
    // A picture that does not load leaves the button without one.
    void LoadImageStrip(const QString& resource, int frameCount = 4);

protected:
    void DrawFace(CDC& dc, const CRect& rect) override;

private:
    std::vector<CBitmap> m_frames;
};

// The plain button: stock colours whatever the theme, and Space presses it.
class CButton : public CMkButton {
public:
    CButton();
    QString GetClassName() const override { return "Button"; }

protected:
    void OnKeyDown(int key, bool repeat) override;
};

// The object belongs to its window; null when the creation fails.
CMkButton* CreateMkButton(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                          int id);
CMkButton* CreateMkButtonUnsized(const QString& text, uint32_t style, CWnd* parent, int id);

// These take what GetDlgItem gives, and do nothing unless it is a CMkButton.
void SetMkButtonColor(CWnd* button, ButtonColor role, ColorRef color);
void SetMkButtonBkColor(CWnd* button, ColorRef color);
void SetMkButtonBkGradient(CWnd* button, ColorRef start, ColorRef end, uint8_t mode);
void SetMkButtonPressedColor(CWnd* button, ColorRef color);

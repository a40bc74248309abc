#pragma once

#include "designer/pages/FieldPanel.h"
#include "graphics/objects/GfxFill.h"

// Edits a fill: a colour or a gradient of two, and a picture. The parent gets CommandCode::Clicked after each change:
// when a drag ends, and when typing has paused.
class CFillEditor : public CFieldPanel {
public:
    enum Channel { kRed, kGreen, kBlue, kAlpha, kChannelCount };
    enum ControlId {
        kPlaneButton = 701, // plus a Channel, for the three colours
        kAngle = 710,
        kPreview = 721,
        kTile = 742,
        kWrap,
        kMode,
        kAnchor,
        kAlphaLabel = 800,
        kValueField, // plus a Channel
    };

    // Typing that was not reported yet is dropped.
    void SetFill(const CGfxFill& fill);
    const CGfxFill& GetFill() const { return m_fill; }

    void RecalcLayout() override;
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override { KillTimer(kTypingTimer); }
    void OnTimer(int) override { ReportChange(); }
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t, CPoint) override { EndDrag(); }
    void OnCaptureLost() override { EndDrag(); }

private:
    // The thirds of the swatch column. The first two edit colour A.
    enum class Swatch { Top, Solid, Bottom };
    enum class Picker { LeftBar, Square, BottomBar, RightBar };

    static constexpr int kTypingTimer = 434;

    // Values and buttons: FillEditor.cpp
    uint32_t& EditedColor() { return m_swatch == Swatch::Bottom ? m_fill.colorB : m_fill.colorA; }
    int GetChannel(Channel channel) { return GetChannel(EditedColor(), channel); }
    static int GetChannel(uint32_t color, Channel channel);
    static uint32_t WithChannel(uint32_t color, Channel channel, int value);
    void SetChannel(Channel channel, int value) { EditedColor() = WithChannel(EditedColor(), channel, value); }
    void CreateChannelControls();
    void ShowColor();
    void ShowPicture();
    void ReportChange();
    void OnValueTyped(Channel channel, double number);
    void SelectPlane(Channel plane);
    void ChooseAngle();
    template <class Value>
    void ChoosePictureSetting(int id, const QStringList& texts, Value& setting);
    void ChooseAnchor();
    void ShowPictureMenu();
    void SetPicture(const QString& file, GfxFillMode mode);

    // The square, the bars and the swatch: FillEditorPicker.cpp
    int GetSquareSize() const;
    CRect GetPickerRect(Picker picker) const;
    CRect GetSwatchRect() const;
    // The two channels that the square shows besides the plane's.
    Channel GetChannelAcross() const { return m_plane == kRed ? kGreen : kRed; }
    Channel GetChannelUp() const { return m_plane == kBlue ? kGreen : kBlue; }
    void DrawSquare(CDC& dc);
    void DrawBar(CDC& dc, Picker bar, Channel channel);
    void DrawSwatch(CDC& dc) const;
    void SelectSwatch(Swatch swatch);
    void DragTo(CPoint point);
    void EndDrag();

    CGfxFill m_fill;
    Swatch m_swatch = Swatch::Solid;
    Channel m_plane = kRed; // the one on the right bar
    std::optional<Picker> m_dragged;
    QString m_previewFile; // what the preview button shows
};

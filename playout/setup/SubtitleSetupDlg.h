#pragma once

#include "common/kit/FontComboBox.h"
#include "media/subtitle/SubtitleStyle.h"
#include "playout/setup/SetupDlg.h"

// Chooses how subtitles go on air. Only OK changes the caller's style.
class CSubtitleSetupDlg : public CSetupDlg {
public:
    enum ControlId {
        kPlainStyle = 101,
        kCgStyle,
        kFont,
        kFontSize,
        kTextColor,
        kOutlineColor,
        kOutlineWidth,
        kTemplate = 110,
        kBrowse,
        kNote,
    };

    explicit CSubtitleSetupDlg(CSubtitleStyle& style) : CSetupDlg("Subtitle setup", {464, 172}), m_subtitles(style) {}

    void OnCtlColor(CWnd& control, ControlColors& colors) override;

private:
    void AddSizeAndColor(const QString& label, int y, int sizeId, double size, int colorId, ColorRef& color);
    void SelectStyle(int id) { CheckRadioButton(kPlainStyle, kCgStyle, id); }

    void CreateControls() override;
    void OnPaint(CDC& dc) override;
    void OnOK() override;

    CSubtitleStyle& m_subtitles;
    CMFontComboBox m_fonts;
    ColorRef m_fontColor = 0;
    ColorRef m_outlineColor = 0;
};

// Runs the dialog on g_SubtitleStyle, and after OK gives that to the player and stores it.
void EditSubtitleStyle(CWnd* parent);

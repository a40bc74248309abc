#include "playout/setup/SubtitleSetupDlg.h"

#include "common/foundation/NumberText.h"
#include "common/kit/Drawing.h"
#include "common/kit/MkEdit.h"
#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"
#include "playout/engine/EngineSettings.h"

#include <QRegularExpression>

namespace {

// Digits, with up to two decimals behind the point; empty only while it is being typed.
bool IsSizeText(const QString& text) {
    const QRegularExpression size(QRegularExpression::anchoredPattern(
        "[0-9]*(" + QRegularExpression::escape(g_DecimalSeparator) + "[0-9]{0,2})?"));
    return size.match(text).hasMatch();
}

} // namespace

void CSubtitleSetupDlg::CreateControls() {
    m_fontColor = ArgbToColorRef(m_subtitles.textColor);
    m_outlineColor = ArgbToColorRef(m_subtitles.outlineColor);

    AddToggle(kPlainStyle, "Plain Style", {14, 3, 186}, [this] { SelectStyle(kPlainStyle); });
    AddToggle(kCgStyle, "CG Style", {222, 3, 186}, [this] { SelectStyle(kCgStyle); });
    SelectStyle(m_subtitles.mode == SubtitleMode::Cg ? kCgStyle : kPlainStyle);

    AddLabel("Font", {11, 36, 28, 16});
    m_fonts.CreateAt(Style::TabChild, 41, 34, 159, 20, this, kFont);
    m_fonts.SetCurSel(m_fonts.FindStringExact(0, m_subtitles.font));
    // A font that is not installed here keeps its name.
    if (m_fonts.GetCurSel() < 0)
        m_fonts.SetWindowText(m_subtitles.font);
    AddLabel("Size", {46, 66, 36, 16}, kCenteredLabel);
    AddLabel("Color", {84, 66, 36, 16}, kCenteredLabel);
    AddSizeAndColor("Font", 84, kFontSize, m_subtitles.fontSize, kTextColor, m_fontColor);
    AddSizeAndColor("Outer", 104, kOutlineWidth, m_subtitles.outlineWidth, kOutlineColor, m_outlineColor);

    AddPathField(kTemplate, m_subtitles.targetFile, {219, 34, 185});
    AddButton(kBrowse, "Browse", {408, 34, 52}, [this] { BrowseForLayout(kTemplate); });
    AddLabel("*Note:\tTag name must be \"Subtitle\"", {219, 60, 241, 16}, kLeftLabel, kNote);
}

void CSubtitleSetupDlg::AddSizeAndColor(const QString& label, int y, int sizeId, double size, int colorId,
                                        ColorRef& color) {
    AddLabel(label, {11, y, 29, 18});
    AddEdit(sizeId, FormatDoubleMax2(size).remove(g_ThousandSeparator), {46, y, 36, 18}, EditStyle::Right);
    GetDlgItem<CMkEdit>(sizeId)->SetTextFilter(IsSizeText);
    AddButton(colorId, {}, {84, y, 36, 18}, [this, colorId, &color] { PickColor(colorId, color); });
    SetColorButton(colorId, color);
}

void CSubtitleSetupDlg::OnCtlColor(CWnd& control, ControlColors& colors) {
    CSetupDlg::OnCtlColor(control, colors);
    if (control.GetDlgCtrlID() == kNote)
        colors.text = 0x505050;
}

void CSubtitleSetupDlg::OnPaint(CDC& dc) {
    constexpr ColorRef kLineColor = 0x969696;
    DrawEdgeColorsRect(dc, {41, 61, 124, 126}, kLineColor, kLineColor);
    FillSolidRectXYWH(dc, 0, 25, m_clientSize.cx, 1, kLineColor);
    FillSolidRect(dc, {212, 4, 213, 131}, kLineColor);
}

void CSubtitleSetupDlg::OnOK() {
    for (const int id : {kFontSize, kOutlineWidth}) {
        if (const QString text = GetDlgItemText(id); text.isEmpty() || !IsSizeText(text))
            return Refuse(id);
    }
    m_subtitles = {.mode = IsDlgButtonChecked(kPlainStyle) ? SubtitleMode::Plain : SubtitleMode::Cg,
                   .targetFile = GetDlgItemText(kTemplate),
                   .font = m_fonts.GetWindowText(),
                   .fontSize = GetDlgItemDouble(this, kFontSize),
                   .textColor = ColorRefToArgb(m_fontColor),
                   .outlineWidth = GetDlgItemDouble(this, kOutlineWidth),
                   .outlineColor = ColorRefToArgb(m_outlineColor)};
    EndDialog(kIdOk);
}

void EditSubtitleStyle(CWnd* parent) {
    if (CSubtitleSetupDlg(g_SubtitleStyle).RunModal(parent) != kIdOk)
        return;
    g_Player.SetSubtitleStyle(g_SubtitleStyle);
    g_SubtitleStyle.Save(kSubtitleSection, GetMainIniPath());
}

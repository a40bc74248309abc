#include "playout/setup/ColorSetupDlg.h"

#include "common/kit/Drawing.h"
#include "common/kit/MkStatic.h"
#include "playout/setup/SetupCommands.h"
#include "playout/setup/ValueMenu.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kFlat = 0;

constexpr NamedValue kModes[] = {{"Flat", kFlat}, {}, {"Grad.H", 1}, {"Grad.V", 2}, {"Grad.3H", 129}, {"Grad.3V", 130}};

struct ColorButton {
    CColorSetupDlg::RowControl control;
    int x;
    ColorRef RowColorValues::*color;
};

constexpr ColorButton kColorButtons[] = {
    {CColorSetupDlg::kColorA, 133, &RowColorValues::colorA},
    {CColorSetupDlg::kColorB, 173, &RowColorValues::colorB},
    {CColorSetupDlg::kTextColor, 217, &RowColorValues::text},
};

} // namespace

CColorSetupDlg::CColorSetupDlg(std::span<ListColorStyle> table)
    : CSetupDlg("Color setup", {458, int(table.size()) * kRowHeight + 80}), m_table(table),
      m_styles(table.begin(), table.end()) {}

void CColorSetupDlg::CreateControls() {
    AddLabel("Playlist item colors", {4, 2, 200, 16});
    AddButton(kResetAll, "Reset ALL", {384, 1, 70, 18}, [this] {
        for (int row = 0; row < std::ssize(m_styles); ++row)
            ResetRow(row);
    });
    AddLabel("Background", {73, 26, 140, 16});
    AddLabel("Text", {217, 26, 60, 16});
    AddLabel("Preview", {293, 26, 120, 16});
    for (int row = 0; row < std::ssize(m_styles); ++row)
        AddRow(row);
}

void CColorSetupDlg::AddRow(int row) {
    ListColorStyle& style = m_styles[size_t(row)];
    const int y = 45 + kRowHeight * row;
    AddLabel(style.name, {4, y, 68});
    AddButton(GetControlId(row, kMode), {}, {73, y, 60}, [this, row, &style] {
        ChooseNamedValue(kModes, this, GetControlId(row, kMode), style.current.mode);
        ShowRow(row);
    });
    for (const ColorButton& button : kColorButtons) {
        const int id = GetControlId(row, button.control);
        AddButton(id, {}, {button.x, y, 40}, [this, row, id, &style, color = button.color] {
            PickColor(id, style.current.*color, style.defaults.*color);
            ShowRow(row);
        });
    }
    CreateMkStatic("Sample item", Style::VisibleChild | StaticStyle::Center | StaticStyle::VCenter, 293, y, 120, 20,
                   this, GetControlId(row, kSample));
    AddButton(GetControlId(row, kReset), "reset", {413, y, 40}, [this, row] { ResetRow(row); });
    ShowRow(row);
}

void CColorSetupDlg::ShowRow(int row) {
    const ListColorStyle& style = m_styles[size_t(row)];
    SetDlgItemText(GetControlId(row, kMode), GetValueName(kModes, style.current.mode));
    for (const ColorButton& button : kColorButtons)
        SetColorButton(GetControlId(row, button.control), style.current.*button.color);
    ShowDlgItem(this, GetControlId(row, kColorB), style.current.mode != kFlat);
    EnableDlgItem(this, GetControlId(row, kReset), style.current != style.defaults);
    PaintColorSample(row);
}

void CColorSetupDlg::PaintColorSample(int row) {
    const RowColorValues& values = m_styles[size_t(row)].current;
    CWnd* const sample = GetDlgItem(GetControlId(row, kSample));
    if (values.mode == kFlat)
        SetMkStaticBkColor(sample, values.colorA);
    else
        SetMkStaticGradient(sample, values.colorA, values.colorB, values.mode - 1);
    SetMkStaticTextColor(sample, values.text);
}

void CColorSetupDlg::ResetRow(int row) {
    ResetColorStyle(m_styles[size_t(row)]);
    ShowRow(row);
}

void CColorSetupDlg::OnPaint(CDC& dc) {
    FillSolidRectXYWH(dc, 0, 20, m_clientSize.cx, 1, 0x909090);
}

void CColorSetupDlg::OnOK() {
    std::ranges::copy(m_styles, m_table.begin());
    EndDialog(kIdOk);
}

void EditColors(CPlayoutMainWnd& window) {
    if (CColorSetupDlg(PlaylistColors).RunModal(&window) != kIdOk)
        return;
    SavePlaylistColors();
    for (CProgramView* view : window.GetViews())
        view->RedrawLists();
}

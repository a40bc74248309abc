#include "playout/parser/TagSettingsDlg.h"

namespace {

struct SettingBox {
    int offset; // from kFirstBox
    const char* text;
    int y;
    char digit;
};

// Top to bottom; OK writes the digits in their own order.
constexpr SettingBox kBoxes[] = {
    {0, "Convert all underscores to spaces", 4, '0'},
    {1, "Convert all \"%20\" to spaces", 24, '1'},
    {2, "ALL UPPER CASE", 44, '2'},
    {5, "all lower case", 64, '5'},
    {4, "Capitalize first only", 84, '4'},
    {3, "All First Caps", 104, '3'},
    {6, "Include letters", 124, '6'},
    {7, "Include numbers", 144, '7'},
};

} // namespace

void CTagSettingsDlg::CreateControls() {
    for (const SettingBox& box : kBoxes)
        AddCheckBox(kFirstBox + box.offset, box.text, {4, box.y, GetWidth() - 8}, m_settings.contains(box.digit));
}

void CTagSettingsDlg::OnOK() {
    m_settings.clear();
    for (char digit = '0'; digit <= '7'; ++digit) {
        if (IsDlgButtonChecked(kFirstBox + (digit - '0')))
            m_settings.append(QChar(digit));
    }
    EndDialog(kIdOk);
}

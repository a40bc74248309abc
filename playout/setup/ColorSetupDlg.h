#pragma once

#include "playout/app/ListColors.h"
#include "playout/setup/SetupDlg.h"

// Chooses how each kind of row is painted. It edits a copy, which OK writes back into the caller's table.
class CColorSetupDlg : public CSetupDlg {
public:
    enum ControlId { kResetAll = 300 };
    enum RowControl { kColorA, kColorB, kMode, kTextColor, kSample, kReset };

    explicit CColorSetupDlg(std::span<ListColorStyle> table);

    static constexpr int GetControlId(int row, RowControl control) { return 500 + 10 * row + control; }

private:
    void AddRow(int row);
    void ShowRow(int row);
    void PaintColorSample(int row);
    void ResetRow(int row);

    void CreateControls() override;
    void OnPaint(CDC& dc) override;
    void OnOK() override;

    const std::span<ListColorStyle> m_table;
    std::vector<ListColorStyle> m_styles;
};

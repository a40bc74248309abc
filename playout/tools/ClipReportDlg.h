#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/tools/ClipReport.h"

// Shows a clip's short report, and saves either report as a text file.
class CClipReportDlg : public CEditDlg {
public:
    enum ControlId { kReport = 300, kSaveShort, kSaveLong };

    explicit CClipReportDlg(const QString& path) : CEditDlg("Clip Check", {400, 280}), m_path(path) {}

private:
    void SaveReport(ClipReportKind kind);

    void CreateControls() override;
    void CreateClosingButtons() override;

    const QString m_path;
};

#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/dialogs/HmsEdit.h"

// How playlists are exported. The choices last until the program ends.
struct ExportListSettings {
    enum class StartMode { FromDisplay, FromZero, Custom };

    int format = 0; // 0 is the XML spreadsheet, 1 the binary workbook
    StartMode startMode = StartMode::FromDisplay;
    int64_t customStart = 0; // milliseconds

    // As the export functions take it.
    std::optional<int64_t> GetRunningStart() const {
        return startMode == StartMode::FromDisplay ? std::nullopt : std::optional(customStart);
    }
};
inline ExportListSettings g_ExportListSettings;

// Edits g_ExportListSettings. Only the custom start waits for OK.
class CExportListDlg final : public CEditDlg {
public:
    enum ControlId { kFormat = 300, kFromDisplay, kFromZero, kCustom, kCustomStart };

    CExportListDlg() : CEditDlg("Export List", {200, 148}) {}

private:
    void CreateControls() override;
    void OnOK() override;
    void SetStartMode(ExportListSettings::StartMode mode);

    CHmsEdit m_customStart;
};

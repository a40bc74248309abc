#include "playout/tools/ClipReportDlg.h"

#include "common/foundation/Text.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/FileDialogs.h"
#include "platform/system/Path.h"
#include "playout/app/MessageBoxes.h"

void CClipReportDlg::CreateControls() {
    AddLabel(m_path, {4, 4, GetWidth() - 8, 18}, StaticStyle::VCenter | StaticStyle::PathEllipsis);
    CreateEditControl(BuildClipReport(m_path, ClipReportKind::Short),
                      Style::VisibleChild | Style::Border | Style::VScroll | EditStyle::MultiLine | EditStyle::ReadOnly,
                      4, 24, GetWidth() - 8, GetHeight() - 52, this, kReport);
    AddButton(kSaveShort, "Save short report", {4, GetHeight() - 24, 144},
              [this] { SaveReport(ClipReportKind::Short); });
    AddButton(kSaveLong, "Save long report", {148, GetHeight() - 24, 144},
              [this] { SaveReport(ClipReportKind::Long); });
}

void CClipReportDlg::CreateClosingButtons() {
    AddButton(kIdOk, "OK", {GetWidth() - 52, GetHeight() - 24, 48}, {}, ButtonStyle::Default);
}

void CClipReportDlg::SaveReport(ClipReportKind kind) {
    QString target = ExtractFileTitle(m_path);
    QString folder = GetProgramFolder();
    if (ShowSaveFileDialog(target, {{"Text files (*.txt)", "*.txt"}}, "txt", folder, this) &&
        !WriteUtf16File(target, BuildClipReport(m_path, kind)))
        ReportSaveFailure(this, target);
}

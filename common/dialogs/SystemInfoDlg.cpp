#include "common/dialogs/SystemInfoDlg.h"

#include "common/dialogs/SystemReport.h"
#include "common/foundation/Format.h"
#include "common/kit/MkButton.h"
#include "platform/system/SystemLoad.h"
#include "platform/window/Clipboard.h"

CSystemInfoDlg::CSystemInfoDlg(SystemInventory inventory) : m_inventory(std::move(inventory)) {
    m_clientSize = {414, 354};
    m_report.SetBackgroundColor(0xC0C0C0);
}

void CSystemInfoDlg::OnInitDialog() {
    const auto [width, height] = m_clientSize;
    SetWindowText("System Info");
    m_report.Create(Style::VisibleChild, CRect::FromSize(4, 4, width - 8, height - 32), this, kReport);
    CreateMkButton("Copy report", Style::TabChild, width - 248, height - 24, 96, 20, this, kCopyReport);
    CreateMkButton("OK", Style::TabChild | ButtonStyle::Default, width - 52, height - 24, 48, 20, this, kIdOk);
    BindCommand(kCopyReport, [this] { PutClipboardText(m_report.GetWindowText()); });
    FillReport();
}

void CSystemInfoDlg::FillReport() {
    // Of the machine: a 64-bit program's address space says nothing.
    constexpr int64_t kMillion = 1'000'000;
    const MemoryStatus memory = GetMemoryStatus();
    const QString memoryLine =
        Format("Memory free %d of %d Mb\r\n", memory.available / kMillion, memory.total / kMillion);
    m_report.SetRtf((FormatSystemInfoRtf(m_inventory) + "\\line " + memoryLine + '}').toLatin1());
}

#include "playout/record/RecordFormatPage.h"

#include "common/kit/PropertyOptions.h"
#include "media/core/Ffmpeg.h"
#include "playout/record/OptionSheet.h"
#include "playout/setup/ValueMenu.h"

CRecordFormatPage::CRecordFormatPage(const QString& title, CSize clientSize, int left, const VideoStandard& source)
    : CSetupDlg(title, clientSize), m_left(left), m_filePage(*this, m_profile, source),
      m_videoPage(*this, m_profile, source) {}

void CRecordFormatPage::CreateControls() {
    AddLabel("Format", {m_left, 2, 100, 19});
    AddButton(kFormat, {}, {m_left, 23, 100, 19}, [this] { ChooseFormat(); });
    AddButton(kFormatOptions, "...", {m_left, 44, 20, 19}, [this] { EditFormatOptions(); });
    constexpr uint32_t kTabsStyle = Style::VisibleChild | Style::Border;
    m_outputTabs.CreateAt(kTabsStyle, m_left + 104, 2, 224, kPagesHeight - 2, this, kOutputTabs);
    m_streamTabs.CreateAt(kTabsStyle, m_left + 330, 2, 172, kPagesHeight - 2, this, kStreamTabs);
    for (const int command : {CRecPageBase::kChanged, CRecPageBase::kCodecChanged}) {
        BindCommand(command, [this] {
            m_filePage.ShowResultingName();
            OnOutputChanged();
        });
    }
    RebuildPages();
}

void CRecordFormatPage::RebuildPages() {
    const RecordFormat& format = m_profile.GetFormat();
    SetDlgItemText(kFormat, format.displayName);
    m_outputTabs.DestroyPages();
    if (format.kind == RecordOutputKind::File)
        m_outputTabs.AddPage(&m_filePage, "Output");
    else
        m_outputTabs.AddPage(&m_udpPage, "Output");
    if (std::string_view(format.muxer) == "mpegts")
        m_outputTabs.AddPage(&m_transportPage, "Format");

    m_streamTabs.DestroyPages();
    m_streamTabs.AddPage(&m_videoPage, "Video");
    m_streamTabs.AddPage(&m_audioPage, "Audio");
}

void CRecordFormatPage::ChooseFormat() {
    CValueMenu menu(m_profile.formatIndex);
    for (int index = 0; const RecordFormat* const format = GetRecordFormat(index); ++index)
        menu.Add(format->displayName, index);
    const auto index = menu.Track(this, kFormat);
    if (!index)
        return;
    m_profile.SetFormat(int(*index));
    RebuildPages();
    OnFormatChanged();
}

void CRecordFormatPage::EditFormatOptions() {
    const RecordFormat& format = m_profile.GetFormat();
    CMPropertyDlg sheet("Setup Format");
    AddFormatOptions(*sheet.GetRoot().AddGroup("Format"), AV_OPT_FLAG_ENCODING_PARAM);
    AddMuxerOptions(*sheet.GetRoot().AddGroup("Format specific"), format.muxer, AV_OPT_FLAG_ENCODING_PARAM);
    if (EditOptions(sheet, this, format.muxOptions, m_profile.options))
        OnOutputChanged();
}

void CRecordFormatPage::OnDestroy() {
    m_outputTabs.DestroyPages();
    m_streamTabs.DestroyPages();
    CSetupDlg::OnDestroy();
}

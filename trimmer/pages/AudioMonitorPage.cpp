#include "trimmer/pages/AudioMonitorPage.h"

#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenu.h"
#include "common/kit/WndLayout.h"

namespace {

constexpr char kSection[] = "Trimmer";
constexpr char kChannelsKey[] = "VUM.Chns";
constexpr char kRowsKey[] = "VUM.Rows";
constexpr int kMostMeterChannels = 64;
constexpr int kMostListedStreams = 16;

QString DescribeStream(const ClipAudioInfo& stream) {
    return Format("%dx%d %S", stream.sampleRate, stream.channels, stream.language);
}

void WriteSetting(const char* key, int value) {
    if (g_Settings)
        g_Settings->WriteInt(kSection, key, value);
}

} // namespace

CAudioMonitorPage::CAudioMonitorPage(CClipMonitor& monitor, std::function<void(int)> onStreamChosen)
    : m_monitor(monitor), m_onStreamChosen(std::move(onStreamChosen)) {
    if (g_Settings) {
        m_meter.SetChannelCount(std::clamp(g_Settings->GetInt(kSection, kChannelsKey, 8), 1, kMostMeterChannels));
        m_meter.SetRows(g_Settings->GetInt(kSection, kRowsKey, 1));
    }
}

void CAudioMonitorPage::OnInitDialog() {
    m_meter.Create(this, kMeter);
    CreateStaticControlUnsized("Monitor audio stream", Style::VisibleChild, this, kStreamLabel);
    CreateStaticControlUnsized("Channel", Style::VisibleChild | StaticStyle::Center, this, kChannelLabel);
    CreateMkButtonUnsized({}, Style::TabChild | ButtonStyle::Left, this, kStream);
    CreateMkButtonUnsized({}, Style::TabChild, this, kChannels);
    BindCommand(kStream, [this] { OnStreamMenu(); });
    BindCommand(kChannels, [this] { OnListenMenu(); });
    ShowStreamChoice();
    ShowListenedChannels();
}

void CAudioMonitorPage::OnSize(int width, int height) {
    constexpr int kChannelsWidth = 54;
    const int streamWidth = width - kChannelsWidth;
    CWndLayout layout(this);
    layout.AddItem(kMeter, 0, 0, width, height - 34);
    layout.AddItem(kStreamLabel, 2, height - 34, streamWidth, 14);
    layout.AddItem(kChannelLabel, streamWidth, height - 34, kChannelsWidth, 14);
    layout.AddItem(kStream, 0, height - 20, streamWidth, 20);
    layout.AddItem(kChannels, streamWidth, height - 20, kChannelsWidth, 20);
}

void CAudioMonitorPage::ShowLevels() {
    std::array<uint16_t, kAudioChannels> levels{};
    m_monitor.GetPlayer().GetAudioLevels(levels);
    m_meter.SetLevels(levels);
}

intptr_t CAudioMonitorPage::OnNotify(NotifyHeader& record) {
    const auto* notice = record.As<VUMeterNotify>();
    if (notice && notice->code == VUMeterNotify::kLeftButtonDown)
        OnMeterClick(notice->channel);
    else if (notice && notice->code == VUMeterNotify::kRightButtonUp)
        OnMeterMenu(notice->screenPoint);
    return 0;
}

void CAudioMonitorPage::OnMeterClick(int channel) {
    if (channel < 0 || channel >= std::min(m_meter.GetChannelCount(), kAudioChannels))
        return;
    Listen(m_clickChoosesLeft ? Channels{channel, m_listened.right} : Channels{m_listened.left, channel});
    m_clickChoosesLeft = !m_clickChoosesLeft;
}

void CAudioMonitorPage::OnMeterMenu(CPoint screenPoint) {
    constexpr int kRowsCommand = 100; // plus the number of rows
    CMPopupMenu channels;
    for (const int count : {2, 4, 8, 12, 16})
        channels.AddRadioItem(QString::number(count), count, m_meter.GetChannelCount());
    CMPopupMenu rows;
    int command = kRowsCommand;
    for (const char* text : {"1 Row", "2 Rows", "3 Rows", "4 Rows"})
        rows.AddRadioItem(text, ++command, kRowsCommand + m_meter.GetRows());
    CMPopupMenu menu;
    menu.AddSubMenu("Channels", channels);
    menu.AddSubMenu("Rows", rows);

    const int chosen = menu.TrackAtPos(screenPoint);
    if (chosen > kRowsCommand) {
        m_meter.SetRows(chosen - kRowsCommand);
        WriteSetting(kRowsKey, chosen - kRowsCommand);
    } else if (chosen > 0) {
        m_meter.SetChannelCount(chosen);
        ShowListenedChannels();
        WriteSetting(kChannelsKey, chosen);
    }
}

void CAudioMonitorPage::OnStreamMenu() {
    constexpr int kStreamCommand = 71; // plus the stream choice
    const std::vector<ClipAudioInfo>& streams = m_monitor.GetInfo().audio;
    if (streams.size() < 2)
        return;
    const int current = kStreamCommand + m_monitor.GetAudioStream();
    CMPopupMenu menu;
    menu.AddRadioItem("Auto", kStreamCommand + kAutomaticAudioStream, current);
    menu.AddSeparator();
    for (int index = 0; index < std::min(int(streams.size()), kMostListedStreams); ++index)
        menu.AddRadioItem(DescribeStream(streams[size_t(index)]), kStreamCommand + index + 1, current);
    menu.AddSeparator();
    menu.AddRadioItem("ALL", kStreamCommand + kAllAudioStreams, current);

    if (const int chosen = menu.TrackBelowItem(this, kStream)) {
        m_onStreamChosen(chosen - kStreamCommand);
        ShowStreamChoice();
    }
}

void CAudioMonitorPage::OnListenMenu() {
    const int current = m_listened.ToCommand();
    CMPopupMenu menu;
    for (int left = 0; left < kAudioChannels; left += 2) {
        menu.AddRadioItem(Format("Listen stereo pair %d:\t%d+%d", left / 2 + 1, left + 1, left + 2),
                          Channels{left, left + 1}.ToCommand(), current);
    }
    CMPopupMenu mono;
    for (int channel = 0; channel < kAudioChannels; ++channel)
        mono.AddRadioItem(Format("Channel %d", channel + 1), Channels{channel, channel}.ToCommand(), current);
    menu.AddSubMenu("Mono", mono);

    if (const int chosen = menu.TrackBelowItem(this, kChannels))
        Listen(Channels::FromCommand(chosen));
}

void CAudioMonitorPage::Listen(Channels channels) {
    m_listened = channels;
    m_monitor.GetOutput().GetAudioPin().SetChannels(channels.left, channels.right);
    ShowListenedChannels();
}

void CAudioMonitorPage::ShowStreamChoice() {
    const int choice = m_monitor.GetAudioStream();
    const std::vector<ClipAudioInfo>& streams = m_monitor.GetInfo().audio;
    if (choice > 0 && choice <= std::ssize(streams))
        SetDlgItemText(kStream, Format("%d. %s", choice, DescribeStream(streams[size_t(choice) - 1])));
    else
        SetDlgItemText(kStream, choice == kAllAudioStreams ? "ALL" : "Auto");
}

void CAudioMonitorPage::ShowListenedChannels() {
    using Mark = CXMVUMeter::Mark;
    const auto [left, right] = m_listened;
    m_meter.SetChannelMark(CXMVUMeter::kAllChannels, Mark::None);
    if (left == right) {
        m_meter.SetChannelMark(left, Mark::Both);
        SetDlgItemText(kChannels, Format("mono.%d", left + 1));
    } else {
        m_meter.SetChannelMark(left, Mark::Left);
        m_meter.SetChannelMark(right, Mark::Right);
        SetDlgItemText(kChannels, Format("%d+%d", left + 1, right + 1));
    }
}

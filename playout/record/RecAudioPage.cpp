#include "playout/record/RecAudioPage.h"

#include "common/foundation/Format.h"
#include "playout/setup/ValueMenu.h"

namespace {

constexpr int kKilo = 1000;
constexpr int kDefaultChannels = 2;

QString FormatChannels(int count) {
    return count == 1 ? "mono (1ch)" : count == 2 ? "stereo (2ch)" : Format("%d channels", count);
}

QString FormatListedRate(int64_t bitRate) {
    return bitRate > 0 ? Format("%d Kb", bitRate / kKilo) : "Default";
}

} // namespace

void CRecAudioPage::CreateControls() {
    RecordAudio& audio = m_profile.audio;
    AddLabel("Codec", {4, 4, 42});
    AddButton(kCodec, {}, {48, 4, 116}, [this] { ChooseAudioCodec(); });
    AddLabel("Rate", {4, 26, 42});
    AddLiveEdit(kRate, {}, {48, 26, 56}, EditStyle::Number | EditStyle::Right, [this] { TakeSampleRate(); });
    AddSwitch(kSourceRate, "Source", {108, 26, 56}, false, [this] { TakeSampleRate(); });
    AddLabel("Chan.", {4, 48, 42});
    AddButton(kChannels, {}, {48, 48, 116}, [this] { ChooseChannels(); });
    AddLabel("Bit rate", {4, 70, 42});
    AddBitRateEdit(kBitRate, {48, 70, 56}, kKilo, audio.codec, audio.bitRate);
    AddButton(kBitRateList, {}, {48, 70, 56}, [this] { ChooseBitRate(); });
    AddLabel("KBs", {108, 70, 30});
    ShowProfile();
}

void CRecAudioPage::ShowProfile() {
    const RecordAudio& audio = m_profile.audio;
    const RecordCodec& codec = *GetRecordCodec(audio.codec);
    SetDlgItemText(kCodec, audio.on ? codec.name : "---");
    CheckDlgButton(kSourceRate, audio.sampleRate == 0);
    EnableDlgItem(this, kRate, audio.sampleRate != 0);
    ShowNumber(kRate, audio.sampleRate != 0 ? audio.sampleRate : kAudioSampleRate);
    SetDlgItemText(kChannels, FormatChannels(audio.channels > 0 ? audio.channels : kDefaultChannels));
    ShowBitRate(kBitRate, kKilo, audio.codec, audio.bitRate);
    SetDlgItemText(kBitRateList, FormatListedRate(audio.bitRate));
    ShowDlgItem(this, kBitRate, codec.bitRates.empty());
    ShowDlgItem(this, kBitRateList, !codec.bitRates.empty());
}

void CRecAudioPage::TakeSampleRate() {
    const bool asSource = IsDlgButtonChecked(kSourceRate);
    EnableDlgItem(this, kRate, !asSource);
    m_profile.audio.sampleRate = asSource ? 0 : GetDlgItemInt(kRate);
    ReportChange();
}

void CRecAudioPage::ChooseAudioCodec() {
    RecordAudio& audio = m_profile.audio;
    AVCodecID codec = audio.on ? audio.codec : AV_CODEC_ID_NONE;
    if (!ChooseCodec(kCodec, m_profile.GetFormat().audioCodecs, codec))
        return;
    audio = {.codec = codec,
             .sampleRate = audio.sampleRate,
             .channels = std::min(audio.channels, GetRecordCodec(codec)->maxChannels)};
    ShowAndReport(kCodecChanged);
}

void CRecAudioPage::ChooseChannels() {
    RecordAudio& audio = m_profile.audio;
    CValueMenu menu(audio.channels > 0 ? audio.channels : kDefaultChannels);
    for (int count = 1; count <= GetRecordCodec(audio.codec)->maxChannels; ++count)
        menu.Add(FormatChannels(count), count);
    if (menu.Choose(this, kChannels, audio.channels))
        ShowAndReport();
}

void CRecAudioPage::ChooseBitRate() {
    RecordAudio& audio = m_profile.audio;
    CValueMenu menu(audio.bitRate);
    menu.Add(FormatListedRate(0), 0);
    for (const int rate : GetRecordCodec(audio.codec)->bitRates)
        menu.Add(FormatListedRate(rate), rate);
    if (menu.Choose(this, kBitRateList, audio.bitRate))
        ShowAndReport();
}

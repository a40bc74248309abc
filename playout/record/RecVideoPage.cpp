#include "playout/record/RecVideoPage.h"

#include "common/foundation/NumberText.h"
#include "common/kit/PropertyOptions.h"
#include "media/core/Ffmpeg.h"
#include "playout/record/BitRateDlg.h"
#include "playout/record/OptionSheet.h"
#include "playout/setup/ValueMenu.h"

namespace {

constexpr int kLastHdStandard = 32;
constexpr int kFrameRateCount = 8;

constexpr NamedValue kRateControls[] = {{"Variable", int(RateControl::Variable)},
                                        {"Constant", int(RateControl::Constant)}};

QString GetFormatName(int format) {
    if (format == RecordVideo::kCustomFormat)
        return "Custom";
    return format == RecordVideo::kSourceFormat ? "Source" : GetVideoStandardName(format - 1);
}

} // namespace

void CRecVideoPage::CreateControls() {
    AddLabel("Codec", {4, 4, 42});
    AddButton(kCodec, {}, {48, 4, 72}, [this] { ChooseVideoCodec(); });
    AddButton(kCodecOptions, "Setup", {122, 4, 42}, [this] { EditCodecOptions(); });
    AddPictureControls();
    AddBitRateControls();
    ShowProfile();
}

void CRecVideoPage::AddPictureControls() {
    RecordVideo& video = m_profile.video;
    AddLabel("Format", {4, 26, 42});
    AddButton(kFormat, {}, {48, 26, 116}, [this] { ChooseFormat(); });
    AddLabel("W x H", {4, 48, 42});
    const auto addSize = [this](int id, int x, int& size) {
        AddLiveEdit(id, {}, {x, 48, 34}, EditStyle::Number | EditStyle::Right, [this, id, &size] {
            size = GetDlgItemInt(id);
            ReportChange();
        });
    };
    addSize(kWidth, 48, video.width);
    addSize(kHeight, 84, video.height);
    AddButton(kFrameRate, {}, {122, 48, 42}, [this] { ChooseFrameRate(); });
    AddLabel("Fields", {4, 70, 42});
    AddButton(kFields, {}, {48, 70, 116}, [this, &video] {
        CValueMenu menu(int(video.fieldMode));
        for (const FieldMode mode : {FieldMode::Progressive, FieldMode::TopFirst, FieldMode::BottomFirst})
            menu.Add(GetFieldOrderName(mode), int(mode));
        if (menu.Choose(this, kFields, video.fieldMode))
            ShowAndReport();
    });
}

void CRecVideoPage::AddBitRateControls() {
    RecordVideo& video = m_profile.video;
    AddLabel("Bitrate", {4, 92, 42});
    AddBitRateEdit(kBitRate, {48, 92, 34}, kMegabit, video.codec, video.bitRate);
    AddLabel("MBs", {84, 92, 24});
    AddButton(kRateControl, {}, {108, 92, 38}, [this, &video] {
        if (ChooseNamedValue(kRateControls, this, kRateControl, video.rateControl))
            ShowAndReport();
    });
    AddButton(kRateDetails, "...", {146, 92, 18}, [this, &video] {
        if (CBitRateDlg(video).RunModal(this) == kIdOk)
            ShowAndReport();
    });
}

void CRecVideoPage::ShowProfile() {
    const RecordVideo& video = m_profile.video;
    const RecordCodec& codec = *GetRecordCodec(video.codec);
    const VideoStandard picture = m_profile.GetPicture(m_source);
    SetDlgItemText(kCodec, codec.name);
    SetDlgItemText(kFormat, GetFormatName(video.format));
    ShowNumber(kWidth, picture.width);
    ShowNumber(kHeight, picture.height);
    SetDlgItemText(kFrameRate, FormatDoubleMax2(picture.rate.IsValid() ? picture.rate.ToDouble() : 0));
    SetDlgItemText(kFields, GetFieldOrderName(picture.fieldMode));
    for (const int id : {kWidth, kHeight, kFrameRate, kFields})
        EnableDlgItem(this, id, video.format == RecordVideo::kCustomFormat);

    ShowBitRate(kBitRate, kMegabit, video.codec, video.bitRate);
    SetDlgItemText(kRateControl, video.rateControl == RateControl::Constant ? "Const" : "Var");
    for (const int id : {kRateControl, kRateDetails})
        EnableDlgItem(this, id, codec.defaultBitRate > 0);
}

void CRecVideoPage::ChooseVideoCodec() {
    RecordVideo& video = m_profile.video;
    if (!ChooseCodec(kCodec, m_profile.GetFormat().videoCodecs, video.codec))
        return;
    // The rates and options were the other codec's.
    video = {video.format, video.width, video.height, video.rate, video.fieldMode, video.codec};
    ShowAndReport(kCodecChanged);
}

void CRecVideoPage::EditCodecOptions() {
    RecordVideo& video = m_profile.video;
    CMPropertyDlg sheet("Setup Codec");
    AddCodecOptions(*sheet.GetRoot().AddGroup("Codec"), AV_OPT_FLAG_ENCODING_PARAM);
    AddEncoderOptions(*sheet.GetRoot().AddGroup("Codec specific"), video.codec, AV_OPT_FLAG_ENCODING_PARAM);
    if (EditOptions(sheet, this, GetRecordCodec(video.codec)->options, video.codecOptions))
        ReportChange();
}

void CRecVideoPage::ChooseFormat() {
    // The menu counts in standard ids, which are one less than the formats.
    RecordVideo& video = m_profile.video;
    CValueMenu menu(video.format - 1);
    menu.Add(GetFormatName(RecordVideo::kSourceFormat), RecordVideo::kSourceFormat - 1);
    menu.AddStandards(kLastHdStandard);
    menu.AddSeparator();
    menu.Add(GetFormatName(RecordVideo::kCustomFormat), RecordVideo::kCustomFormat - 1);
    const auto choice = menu.Track(this, kFormat);
    if (!choice)
        return;
    video.format = int(*choice) + 1;
    const VideoStandard picture = m_profile.GetPicture(m_source);
    video.width = picture.width;
    video.height = picture.height;
    video.rate = picture.rate;
    video.fieldMode = picture.fieldMode;
    ShowAndReport();
}

void CRecVideoPage::ChooseFrameRate() {
    int current = 0;
    while (current < kFrameRateCount && Ratio(GetFrameRate(current)) != m_profile.video.rate)
        ++current;
    CValueMenu menu(current);
    for (int index = 0; index < kFrameRateCount; ++index)
        menu.Add(GetFrameRateName(index), index);
    if (!menu.Choose(this, kFrameRate, current))
        return;
    m_profile.video.rate = GetFrameRate(current);
    ShowAndReport();
}

#include "playout/setup/VideoSetupDlg.h"

#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"
#include "playout/setup/SetupCommands.h"
#include "playout/setup/ValueMenu.h"
#include "playout/window/PlayoutMainWnd.h"

#include <cmath>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

constexpr int kLeft = 100;
constexpr int kWidth = 186;
constexpr int kHalf = kWidth / 2;

constexpr unsigned kEditedFlags = kVideoFieldsMask | kVideoSdToHdByField | kVideoOutputAspect;
constexpr unsigned kAlgorithmMask = 0xFFF;
constexpr int kLeastPercent = 2;

constexpr NamedValue kFieldsModes[] = {{"Auto", 0}, {"Swap", kVideoFieldsSwap}, {"OFF", kVideoFieldsOff}};

constexpr NamedValue VideoQualityPresets[] = {
    {"Low", SWS_FAST_BILINEAR}, {"Normal", SWS_BILINEAR}, {"Better", SWS_BICUBLIN}, {"Good", SWS_BICUBIC}};
// The slider's last position.
constexpr int kAdvanced = std::size(VideoQualityPresets);

struct Algorithm {
    unsigned flag;
    const char* menuText;
    const char* buttonText;
};

constexpr Algorithm kAlgorithms[] = {
    {SWS_FAST_BILINEAR, "Fast bilinear", "Fast bilinear"},
    {SWS_BILINEAR, "Bilinear", "Bilinear"},
    {SWS_BICUBLIN, "Luma bicubic, Chroma bilinear", "Bicubic linear"},
    {SWS_BICUBIC, "Bicubic", "Bicubic"},
    {SWS_GAUSS, "Gaussian", "Gauss"},
    {SWS_SINC, "Sinc", "Sinc"},
    {SWS_LANCZOS, "Lanczos", "Lanczos"},
    {SWS_SPLINE, "Natural bicubic spline", "Spline"},
};

struct ScalerSwitch {
    int id;
    unsigned flag;
    const char* text;
    CSetupDlg::Box box;
};

constexpr ScalerSwitch kScalerSwitches[] = {
    {CVideoSetupDlg::kAccurate, SWS_ACCURATE_RND, "Accurate colors", {kLeft + kHalf, 126, kHalf}},
    {CVideoSetupDlg::kChromaInterpolation, SWS_FULL_CHR_H_INT, "Interpolation", {kLeft, 148, kHalf}},
    {CVideoSetupDlg::kChromaFromInput, SWS_FULL_CHR_H_INP, "From input", {kLeft + kHalf, 148, kHalf}},
};

QString FieldsModeName(unsigned mode) {
    return GetValueName(kFieldsModes, int(mode), "Auto");
}

void WriteUnlessZero(const char* key, int value) {
    if (value != 0)
        WriteMainIniInt(kOptionsSection, key, value);
    else
        DeleteMainIniKey(kOptionsSection, key);
}

} // namespace

void CVideoSetupDlg::CreateControls() {
    m_options = m_optionsAtOpening = g_Player.GetVideoOptions();
    m_boardInfoAtOpening = g_Compositor && g_Compositor->IsBoardInfoShown();
    const auto switching = [this](int id, unsigned flag) {
        return [=, this] { SetFlags(WithBits(m_options.flags, flag, IsDlgButtonChecked(id))); };
    };

    AddLabel("Aspect ratio", {4, 4, 92});
    AddSwitch(kOutputAspect, "Clip sources have output aspect", {kLeft, 4, kWidth},
              m_options.flags & kVideoOutputAspect, switching(kOutputAspect, kVideoOutputAspect));
    AddLabel("Fields processing", {4, 30, 92});
    AddButton(kFields, {}, {kLeft, 30, kHalf}, [this] { ChooseFieldsMode(); });
    AddCheckBox(kSdToHd, "SD to HD interlaced processing", {kLeft, 52, kWidth}, m_options.flags & kVideoSdToHdByField,
                switching(kSdToHd, kVideoSdToHdByField));
    AddLabel("Scale video", {4, 76, 92});
    AddScaleControls("Horz (%)", kLeft, kHorizontalOn, m_options.rect.horizontalScale);
    AddScaleControls("Vert (%)", kLeft + kHalf + 4, kVerticalOn, m_options.rect.verticalScale);
    AddQualityControls();
    AddSwitch(kBoardInfo, "Show board info at output", {kLeft, 174, kWidth}, m_boardInfoAtOpening,
              [this] { SetShowBoardInfo(IsDlgButtonChecked(kBoardInfo)); });
    ShowFieldsMode();
    UpdateQualityControls();
}

// Fields --------------------------------------------------------------------------------------------------------------

void CVideoSetupDlg::SetFlags(unsigned flags) {
    m_options.flags = flags;
    g_Player.SetVideoFlags(flags, kEditedFlags);
}

void CVideoSetupDlg::ChooseFieldsMode() {
    unsigned mode = m_options.flags & kVideoFieldsMask;
    ChooseNamedValue(kFieldsModes, this, kFields, mode);
    SetFlags((m_options.flags & ~kVideoFieldsMask) | mode);
    ShowFieldsMode();
}

void CVideoSetupDlg::ShowFieldsMode() {
    const unsigned mode = m_options.flags & kVideoFieldsMask;
    const CMkButton plain;
    std::pair face = {plain.GetColor(ButtonColor::FaceStart), plain.GetColor(ButtonColor::FaceEnd)};
    if (mode == kVideoFieldsSwap)
        face = {0xFF9090, 0x906060};
    else if (mode == kVideoFieldsOff)
        face = {0x9090FF, 0x606090};
    SetMkButtonBkGradient(GetDlgItem(kFields), face.first, face.second, g_Theme.ThemeButtonGradientMode);
    SetDlgItemText(kFields, FieldsModeName(mode));
}

// Scale ---------------------------------------------------------------------------------------------------------------

void CVideoSetupDlg::AddScaleControls(const char* text, int x, int buttonId, float& factor) {
    const int editId = buttonId + 1;
    AddSwitch(buttonId, text, {x, 76, 52}, factor != 1, [=, this, &factor] {
        const bool on = IsDlgButtonChecked(buttonId);
        ShowDlgItem(this, editId, on);
        SetScale(factor, on ? ReadScale(editId).value_or(1) : 1);
    });
    AddLiveEdit(editId, QString::number(std::lround(factor * 100)), {x + 54, 76, 35},
                EditStyle::Number | EditStyle::Center,
                [=, this, &factor] { SetScale(factor, ReadScale(editId).value_or(factor)); });
    ShowDlgItem(this, editId, factor != 1);
}

std::optional<float> CVideoSetupDlg::ReadScale(int editId) const {
    const int percent = GetDlgItemInt(editId);
    return percent >= kLeastPercent && percent <= 100 ? std::optional(float(percent * 0.01)) : std::nullopt;
}

void CVideoSetupDlg::SetScale(float& factor, float value) {
    factor = value;
    g_Player.SetVideoRect(m_options.rect);
}

// Quality -------------------------------------------------------------------------------------------------------------

void CVideoSetupDlg::AddQualityControls() {
    AddLabel("Video quality", {4, 102, 92});
    AddSlider(kQualitySlider, {kLeft, 102, kWidth - 68}, 0, kAdvanced, [this](int position) {
        if (position < kAdvanced)
            SetScalerFlags(unsigned(VideoQualityPresets[position].value));
        else
            SetDlgItemText(kQuality, "Advanced");
    });
    AddButton(kQuality, {}, {kLeft + kWidth - 64, 102, 64}, [this] {
        if (ChooseNamedValue(VideoQualityPresets, this, kQuality, m_options.scalerFlags))
            SetScalerFlags(m_options.scalerFlags);
    });
    AddLabel("Conversion", {4, 126, 92}, kRightLabel);
    AddButton(kAlgorithm, {}, {kLeft, 126, kHalf}, [this] { ChooseAlgorithm(); });
    AddLabel("Use full chroma", {4, 148, 92}, kRightLabel);
    for (const ScalerSwitch& option : kScalerSwitches) {
        AddSwitch(option.id, option.text, option.box, false, [this, &option] {
            SetScalerFlags(WithBits(m_options.scalerFlags, option.flag, IsDlgButtonChecked(option.id)));
        });
    }
}

void CVideoSetupDlg::ChooseAlgorithm() {
    CValueMenu menu(m_options.scalerFlags & kAlgorithmMask);
    for (const Algorithm& algorithm : kAlgorithms) {
        if (algorithm.flag == SWS_GAUSS)
            menu.AddSeparator();
        menu.Add(algorithm.menuText, algorithm.flag);
    }
    if (const auto flag = menu.Track(this, kAlgorithm))
        SetScalerFlags((m_options.scalerFlags & ~kAlgorithmMask) | unsigned(*flag));
}

void CVideoSetupDlg::SetScalerFlags(unsigned flags) {
    m_options.scalerFlags = flags;
    g_Player.SetScalingQuality(flags);
    UpdateQualityControls();
}

void CVideoSetupDlg::UpdateQualityControls() {
    const unsigned flags = m_options.scalerFlags;
    const auto preset = std::ranges::find(VideoQualityPresets, int(flags), &NamedValue::value);
    SetSliderPosition(kQualitySlider, int(preset - std::begin(VideoQualityPresets)));
    SetDlgItemText(kQuality, GetValueName(VideoQualityPresets, int(flags), "Advanced"));
    const auto algorithm = std::ranges::find(kAlgorithms, flags & kAlgorithmMask, &Algorithm::flag);
    SetDlgItemText(kAlgorithm, algorithm != std::end(kAlgorithms) ? algorithm->buttonText : "");
    for (const ScalerSwitch& option : kScalerSwitches)
        CheckDlgButton(option.id, (flags & option.flag) != 0);
}

// Ending --------------------------------------------------------------------------------------------------------------

void CVideoSetupDlg::EndDialog(int result) {
    if (result != kIdOk)
        RevertVideoSettings();
    CSetupDlg::EndDialog(result);
}

void CVideoSetupDlg::RevertVideoSettings() {
    g_Player.SetVideoFlags(m_optionsAtOpening.flags, kEditedFlags);
    g_Player.SetVideoRect(m_optionsAtOpening.rect);
    g_Player.SetScalingQuality(m_optionsAtOpening.scalerFlags);
    SetShowBoardInfo(m_boardInfoAtOpening);
}

void CVideoSetupDlg::WriteSettings() const {
    WriteUnlessZero("Video.Fields.Proc", int(m_options.flags & kVideoFieldsMask));
    WriteUnlessZero("Video.Fields.Up__Proc", (m_options.flags & kVideoSdToHdByField) != 0);
    WriteUnlessZero("Play.Clips.Aspect", (m_options.flags & kVideoOutputAspect) != 0);
    WriteMainIniInt(kOptionsSection, "Video.Output.Quality", int(m_options.scalerFlags));

    constexpr char kScaleKey[] = "Video.Output.Scale";
    const VideoRect& rect = m_options.rect;
    if (rect == VideoRect())
        DeleteMainIniKey(kOptionsSection, kScaleKey);
    else if (rect != m_optionsAtOpening.rect)
        WriteMainIniString(kOptionsSection, kScaleKey, Format("%.4f;%.4f", rect.horizontalScale, rect.verticalScale));
}

void EditVideoSetup(CPlayoutMainWnd& window) {
    CVideoSetupDlg dialog;
    if (dialog.RunModal(&window) == kIdOk)
        dialog.WriteSettings();
}

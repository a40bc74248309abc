#include "designer/dialogs/WorkAreaDlg.h"

#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"

namespace {

enum ControlId { kFirstPreset = 400, kWidth = 420, kHeight, kAspectX, kAspectY };

struct Preset {
    const char* text;
    WorldSettings world;
};

constexpr Preset kPresets[] = {
    {"SD PAL 720x576", {720, 576, 4, 3}},       {"SD PAL 16:9 Anamorphic", {1024, 576, 16, 9}},
    {"SD NTSC 720x486", {720, 486, 4, 3}},      {"SD NTSC 16:9 Anamorphic", {1024, 486, 16, 9}},
    {"HD 720 1280x720", {1280, 720, 16, 9}},    {"HD1080 1920x1080", {1920, 1080, 16, 9}},
    {"UHD2160 3840x2160", {3840, 2160, 16, 9}}, {"Custom", {0, 0, 0, 0}},
};
constexpr int kCustom = std::ssize(kPresets) - 1;

struct Field {
    ControlId id;
    CPoint place;
    int WorldSettings::*value;
    int minimum;
    int maximum;
};

constexpr Field kFields[] = {
    {kWidth, {160, 26}, &WorldSettings::width, WorldSettings::kMinSide, WorldSettings::kMaxWidth},
    {kHeight, {226, 26}, &WorldSettings::height, WorldSettings::kMinSide, WorldSettings::kMaxHeight},
    {kAspectX, {160, 64}, &WorldSettings::aspectX, 1, INT_MAX},
    {kAspectY, {226, 64}, &WorldSettings::aspectY, 1, INT_MAX},
};

} // namespace

CWorkAreaDlg::CWorkAreaDlg(const WorldSettings& world) : m_world(world) {
    m_clientSize = {300, 206};
    if (!world.HasAspect()) {
        const bool narrow = world.width == 720 && (world.height == 576 || world.height == 486);
        m_world.aspectX = narrow ? 4 : 16;
        m_world.aspectY = narrow ? 3 : 9;
    }
}

void CWorkAreaDlg::OnInitDialog() {
    SetWindowText("Set work area");
    for (int index = 0; index <= kCustom; ++index) {
        CreateMkButton(kPresets[index].text, Style::TabChild | ButtonStyle::CheckBox | ButtonStyle::PushLike, 4,
                       4 + 22 * index, 144, 20, this, kFirstPreset + index);
        BindCommand(kFirstPreset + index, [this, index] { ChoosePreset(index); });
    }
    CreateFields();
    CreateOkCancelButtons();
    ChoosePreset(int(std::ranges::find(kPresets, kPresets + kCustom, m_world, &Preset::world) - kPresets));
}

void CWorkAreaDlg::CreateFields() {
    constexpr uint32_t kLabel = Style::VisibleChild | StaticStyle::Center | StaticStyle::VCenter;
    for (const Field& field : kFields) {
        CreateEditControl(FormatIntGrouped(m_world.*field.value),
                          Style::TabChild | EditStyle::Center | EditStyle::Number, field.place.x, field.place.y, 48, 18,
                          this, field.id);
    }
    CreateStaticControl("x", kLabel, 210, 26, 14, 18, this);
    CreateStaticControl("Aspect", kLabel, 160, 46, 114, 18, this);
    CreateStaticControl("x", kLabel, 210, 64, 14, 18, this);
}

void CWorkAreaDlg::ChoosePreset(int index) {
    CheckRadioButton(kFirstPreset, kFirstPreset + kCustom, kFirstPreset + index);
    for (const Field& field : kFields) {
        if (index != kCustom)
            SetDlgItemText(field.id, FormatIntGrouped(kPresets[index].world.*field.value));
        EnableDlgItem(this, field.id, index == kCustom);
    }
}

void CWorkAreaDlg::OnOK() {
    for (const Field& field : kFields) {
        const double value = GetDlgItemDouble(this, field.id);
        if (value < field.minimum || value > field.maximum)
            return GotoDlgCtrl(GetDlgItem(field.id));
        m_world.*field.value = int(value);
    }
    CWDlgClass::OnOK();
}

#include "playout/pages/LiveInputsWnd.h"

#include "common/dialogs/LiveInputMenus.h"
#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/SettingsStore.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkStatic.h"
#include "platform/window/DragDrop.h"
#include "playout/model/EventItems.h"
#include "playout/model/ItemXml.h"
#include "playout/setup/DtmfMonitorDlg.h"
#include "playout/view/ItemList.h"

namespace {

constexpr int kFormatMs = 1000;
constexpr int kButtonsHeight = 44;
constexpr int kButtonHeight = 18;
constexpr int kCueToneWidth = 48;
constexpr int64_t kLiveItemMs = 3600000;
constexpr char kCueToneKey[] = "CueControl.AudChMask";
// Black until the input draws its picture; the number stays readable on it.
constexpr ColorRef kTileBack = 0x000000;
constexpr ColorRef kTileText = 0xA0A0A0;

// Lets clicks through to the page, which starts the drags.
class CTileLabel final : public CMkStatic {
    bool IsMouseTransparent() const override { return true; }
};

} // namespace

CLiveInputsWnd::CLiveInputsWnd(int first, int count)
    : m_first(first), m_count(std::clamp(count, 0, std::min(kInputsPerPage, kLiveInputSlots - first))) {
    m_style = Style::Child;
}

CSize CLiveInputsWnd::GetTileSize(int clientHeight) {
    const int height = std::max(clientHeight - kButtonsHeight, 1);
    return {height * 16 / 9, height};
}

QString CLiveInputsWnd::FormatInputFormat(const CXLiveInput* input) {
    if (!input)
        return {};
    if (input->GetStandard() != kStandardCustom)
        return GetVideoStandardName(input->GetStandard());
    return FormatMeasuredFormat(input->GetVideoFormat());
}

QString CLiveInputsWnd::FormatMeasuredFormat(const VideoFormat& format) {
    QString text = format.width > 0 && format.height > 0 ? Format("%dx%d", format.width, format.height) : QString();
    const QString marker = format.fieldMode == FieldMode::Progressive ? "p"
                           : IsInterlaced(format.fieldMode)          ? "i"
                                                                      : QString();
    const QString rate = format.rate.denominator != 0
                             ? FormatDoubleLocale(static_cast<double>(format.rate.numerator) / format.rate.denominator,
                                                  0, 2)
                             : QString();
    if (!marker.isEmpty() || !rate.isEmpty())
        text += ' ' + marker + rate;
    return text;
}

QByteArray CLiveInputsWnd::MakeLiveItemXml(int slot) {
    CLiveItem item;
    item.SetInput(slot);
    item.SetDuration(kLiveItemMs);
    CXmlNode list("List");
    WriteItemsXml(list, std::vector<const CPlayItem*>{&item});
    return ToUtf16Le(list.GetXml() + QChar(0));
}

void CLiveInputsWnd::OnInitDialog() {
    const CSize tile = GetTileSize(GetClientRect().Height());
    for (int index = 0; index < m_count; ++index) {
        const int slot = m_first + index;
        const int x = (tile.cx + 2) * index + 4;
        CMkStatic* const number = CreateOwnedChild<CTileLabel>(Format("%03d", slot + 1), Style::VisibleChild |
                                                               Style::Border, x, 4, tile.cx, tile.cy, this, kTile + slot, 0);
        SetMkStaticGradient(number, kTileBack, kTileBack, 0);
        SetMkStaticColor(number, LabelColor::Text, kTileText);
        SetMkStaticColor(number, LabelColor::Border, kTileText);
        GetTile(slot).Create(this, kPreview + slot, CRect::FromSize(x, 4, tile.cx, tile.cy).Deflated(1, 1));
        const int buttonWidth = std::max(tile.cx - kCueToneWidth, 1);
        CreateMkButton({}, Style::TabChild, x, tile.cy + 4, buttonWidth, kButtonHeight, this, kDevice + slot);
        CreateMkButton({}, Style::TabChild, x, tile.cy + 22, buttonWidth, kButtonHeight, this, kStandard + slot);
        CreateButtonControl("DTMF Control", Style::TabChild | ButtonStyle::CheckBox | ButtonStyle::PushLike |
                                                ButtonStyle::MultiLine,
                            x + buttonWidth, tile.cy + 4, kCueToneWidth, 2 * kButtonHeight, this, kCueTone + slot);
        BindCommand(kDevice + slot, [this, slot] { ChooseDevice(slot); });
        BindCommand(kStandard + slot, [this, slot] { ChooseStandard(slot); });
        BindCommand(kCueTone + slot, [this, slot] { EditCueTones(slot); });
        ShowSlot(slot);
    }
    SetTimer(kFormatTimer, kFormatMs);
}

void CLiveInputsWnd::OnTimer(int id) {
    if (id != kFormatTimer)
        return;
    // Also binds the tiles to inputs that a set-up of the output or a client has made anew meanwhile.
    for (int slot = m_first; slot < m_first + m_count; ++slot)
        ShowSlot(slot);
}

void CLiveInputsWnd::OnDestroy() {
    KillTimer(kFormatTimer);
    for (int slot = m_first; slot < m_first + m_count; ++slot) {
        if (CXLiveInput* input = g_LiveInputs.GetInput(slot); input && HasSlot(slot))
            input->SetPreviewWindow(nullptr);
    }
    m_pressedSlot.reset();
    CWDlgClass::OnDestroy();
}

void CLiveInputsWnd::ShowSlot(int slot) {
    if (!IsWindow() || !HasSlot(slot))
        return;
    CXLiveInput* const input = g_LiveInputs.GetInput(slot);
    if (input)
        input->SetPreviewWindow(&GetTile(slot));
    GetTile(slot).ShowWindow(input != nullptr);
    SetDlgItemText(kDevice + slot, input ? input->GetShortName() : "None");
    SetDlgItemText(kStandard + slot, FormatInputFormat(input));
    CheckDlgButton(kCueTone + slot, input && input->GetCueToneChannels() != 0);
}

CPoint CLiveInputsWnd::GetMenuPoint(int id) const {
    const CRect rect = GetDlgItem(id)->GetWindowRect();
    return {rect.left, rect.bottom};
}

void CLiveInputsWnd::SetDevice(int slot, const std::optional<CXInputDeviceEntry>& device) {
    const CXLiveInput* const old = g_LiveInputs.GetInput(slot);
    const int standard = old ? old->GetStandard() : 0;
    const uint32_t mask = static_cast<uint32_t>(g_Settings->GetInt(GetLiveInputSection(slot), kCueToneKey, 0));
    const CXInputDeviceEntry chosen = device.value_or(CXInputDeviceEntry{});
    if (g_LiveInputs.CreateInput(slot, chosen.type, chosen.deviceId, standard)) {
        // The stored channels, so that a new device still hears the cue tones.
        g_LiveInputs.SetCueToneChannels(slot, mask);
        g_Settings->WriteString(GetLiveInputSection(slot), "Device", chosen.key);
    } else {
        g_Settings->DeleteSection(GetLiveInputSection(slot));
    }
    ShowSlot(slot);
}

void CLiveInputsWnd::SetStandard(int slot, int standard) {
    const CXLiveInput* const old = g_LiveInputs.GetInput(slot);
    if (!old)
        return;
    const CXInputDeviceEntry device = old->GetDevice();
    const uint32_t mask = old->GetCueToneChannels();
    if (const CXLiveInput* input = g_LiveInputs.CreateInput(slot, device.type, device.deviceId, standard)) {
        g_LiveInputs.SetCueToneChannels(slot, mask);
        g_Settings->WriteString(GetLiveInputSection(slot), "Video.Standard",
                                GetVideoStandardName(input->GetStandard()));
    }
    ShowSlot(slot);
}

void CLiveInputsWnd::SetCueToneChannels(int slot, uint32_t mask) {
    if (!g_LiveInputs.GetInput(slot))
        return;
    g_LiveInputs.SetCueToneChannels(slot, mask);
    g_Settings->WriteInt(GetLiveInputSection(slot), kCueToneKey, static_cast<int>(mask));
    ShowSlot(slot);
}

// In these, a network client may change the inputs while the menu or the dialog is open.
void CLiveInputsWnd::ChooseDevice(int slot) {
    const auto device = ChooseInputDevice(GetMenuPoint(kDevice + slot));
    if (device && IsWindow())
        SetDevice(slot, device);
}

void CLiveInputsWnd::ChooseStandard(int slot) {
    const CXLiveInput* const input = g_LiveInputs.GetInput(slot);
    if (!input)
        return;
    const auto standard = ChooseInputStandard(*input, GetMenuPoint(kStandard + slot), true);
    if (standard && IsWindow())
        SetStandard(slot, *standard);
}

void CLiveInputsWnd::EditCueTones(int slot) {
    const CXLiveInput* const input = g_LiveInputs.GetInput(slot);
    if (!input) {
        CheckDlgButton(kCueTone + slot, false);
        return;
    }
    CDtmfMonitorDlg dialog;
    dialog.m_channelMask = input->GetCueToneChannels();
    if (dialog.RunModal(this) == kIdOk && IsWindow())
        SetCueToneChannels(slot, dialog.m_channelMask);
    ShowSlot(slot);
}

std::optional<int> CLiveInputsWnd::FindTileAt(CPoint point) const {
    for (int slot = m_first; slot < m_first + m_count; ++slot) {
        if (const CWnd* tile = GetDlgItem(kTile + slot); tile && ScreenToClient(tile->GetWindowRect()).Contains(point))
            return slot;
    }
    return {};
}

void CLiveInputsWnd::OnLButtonDown(uint32_t, CPoint point) {
    m_pressedSlot = FindTileAt(point);
}

void CLiveInputsWnd::OnMouseMove(uint32_t keys, CPoint) {
    if (!m_pressedSlot || !(keys & MouseKey::Left)) {
        m_pressedSlot.reset();
        return;
    }
    const int slot = *std::exchange(m_pressedSlot, std::nullopt);
    CDataObject data;
    data.formats[kClipsFormat] = MakeLiveItemXml(slot);
    DoDragDrop(*this, data, DropEffect::All);
}

#include "renderserver/LiveInputsSetupDlg.h"

#include "common/dialogs/LiveInputMenus.h"
#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/ControlHelpers.h"

namespace {
constexpr int kColumns = 4;
constexpr int kButtonHeight = 18;
} // namespace

void CLiveInputsSetupDlg::OnInitDialog() {
    SetWindowText("Live inputs setup");
    for (int slot = 0; slot < kLiveInputSlots; ++slot) {
        CreateSlot(slot);
        ShowSlot(slot);
    }
}

void CLiveInputsSetupDlg::OnDestroy() {
    for (int slot = 0; slot < kLiveInputSlots; ++slot) {
        if (CXLiveInput* input = g_LiveInputs.GetInput(slot))
            input->SetPreviewWindow(nullptr);
    }
    CWDlgClass::OnDestroy();
}

// The only labels are the cells.
void CLiveInputsSetupDlg::OnCtlColor(CWnd&, ControlColors& colors) {
    colors.back = 0;
    colors.text = g_Theme.ThemeDialogBack;
}

void CLiveInputsSetupDlg::CreateSlot(int slot) {
    const int width = (m_clientSize.cx - 14) / kColumns;
    const int height = width * 9 / 16;
    const int x = 4 + slot % kColumns * (width + 2);
    const int y = 4 + slot / kColumns * (height + 2 * kButtonHeight);
    CreateStaticControl(Format("%03d", slot + 1), Style::VisibleChild | Style::Border, x, y, width, height, this,
                        kCell + slot);
    m_previews[slot].Create(this, kPreview + slot, CRect::FromSize(x, y, width, height).Deflated(1, 1));
    CreateMkButton({}, Style::TabChild, x, y + height, width, kButtonHeight, this, kDevice + slot);
    CreateMkButton({}, Style::TabChild, x, y + height + kButtonHeight, width, kButtonHeight, this, kStandard + slot);
    BindCommand(kDevice + slot, [this, slot] { ChooseDevice(slot); });
    BindCommand(kStandard + slot, [this, slot] { ChooseStandard(slot); });
}

void CLiveInputsSetupDlg::ShowSlot(int slot) {
    CXLiveInput* input = g_LiveInputs.GetInput(slot);
    if (input)
        input->SetPreviewWindow(&m_previews[slot]);
    m_previews[slot].ShowWindow(input != nullptr);
    SetDlgItemText(kDevice + slot, input ? input->GetShortName() : "None");
    SetDlgItemText(kStandard + slot, input ? GetInputStandardText(*input) : QString());
}

CPoint CLiveInputsSetupDlg::GetMenuPoint(int button) const {
    const CRect rect = GetDlgItem(button)->GetWindowRect();
    return {rect.left, rect.bottom};
}

// In both of these, a client may end the server while the menu is open.
void CLiveInputsSetupDlg::ChooseDevice(int slot) {
    const auto device = ChooseInputDevice(GetMenuPoint(kDevice + slot));
    if (!device || !IsWindow())
        return;
    const CXLiveInput* old = g_LiveInputs.GetInput(slot);
    const int standard = old && old->GetStandard() != kStandardCustom ? old->GetStandard() : kStandardPal;
    if (g_LiveInputs.CreateInput(slot, device->type, device->deviceId, standard))
        g_Settings->WriteString(GetLiveInputSection(slot), "Device", device->key);
    else
        g_Settings->DeleteSection(GetLiveInputSection(slot));
    ShowSlot(slot);
}

void CLiveInputsSetupDlg::ChooseStandard(int slot) {
    const CXLiveInput* input = g_LiveInputs.GetInput(slot);
    if (!input)
        return;
    const CXInputDeviceEntry device = input->GetDevice();
    const auto standard = ChooseInputStandard(*input, GetMenuPoint(kStandard + slot));
    if (!standard || *standard == kStandardCustom || !IsWindow())
        return;
    if (g_LiveInputs.CreateInput(slot, device.type, device.deviceId, *standard))
        g_Settings->WriteString(GetLiveInputSection(slot), "Video.Standard", GetVideoStandardName(*standard));
    ShowSlot(slot);
}

#include "common/dialogs/LiveInputMenus.h"

#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"
#include "media/input/XLiveInputManager.h"

namespace {

enum StandardGroup { kSd, kSdProgressive, kHdInterlaced, kHdProgressive, k2K, k4K, kGroupCount };
constexpr const char* kGroupNames[kGroupCount] = {"SD", "SD Progressive", "HD Interlaced", "HD Progressive", "2K",
                                                  "4K"};

StandardGroup GetGroup(const VideoStandard& standard) {
    const bool progressive = standard.fieldMode == FieldMode::Progressive;
    if (standard.videoClass == VideoClass::Sd)
        return progressive ? kSdProgressive : kSd;
    if (standard.width <= 1920)
        return progressive ? kHdProgressive : kHdInterlaced;
    return standard.width <= 3800 ? k2K : k4K;
}

} // namespace

QString GetLiveInputSection(int slot) {
    return Format("Input_%02d", slot + 1);
}

void OpenStoredLiveInputs() {
    for (int slot = 0; slot < kLiveInputSlots; ++slot) {
        const QString section = GetLiveInputSection(slot);
        const int standard = FindVideoStandardByName(g_Settings->GetStringOr(section, "Video.Standard"));
        g_LiveInputs.OpenInput(slot, g_Settings->GetStringOr(section, "Device"),
                               standard == kStandardCustom ? kStandardPal : standard);
        g_LiveInputs.SetCueToneChannels(slot, g_Settings->GetInt(section, "CueControl.AudChMask", 0));
    }
}

std::optional<CXInputDeviceEntry> ChooseInputDevice(CPoint screenPoint) {
    g_InputDevices.RefreshNetworkSources();
    // Copied, since the list may change while the menu is open. A command is a position here plus one.
    std::vector<CXInputDeviceEntry> entries(1);
    CMPopupMenu menu;
    menu.AddItem("None", 1);
    for (int index = 0; const CXInputDeviceEntry* entry = g_InputDevices.GetAt(index); ++index) {
        if (index == 0)
            menu.AddSeparator();
        entries.push_back(*entry);
        menu.AddItem(entry->displayName, int(entries.size()));
    }
    const int command = menu.TrackAtPos(screenPoint);
    return command != 0 ? std::optional(entries[command - 1]) : std::nullopt;
}

std::optional<int> ChooseInputStandard(const CXLiveInput& input, CPoint screenPoint, bool offerDetected) {
    // A command is the standard's id plus one.
    std::array<CMPopupMenu, kGroupCount> groups;
    for (const int id : input.GetSupportedStandards()) {
        if (const VideoStandard* standard = GetVideoStandard(id))
            groups[GetGroup(*standard)].AddItem(standard->name, id + 1);
    }
    CMPopupMenu menu;
    if (const int detected = input.GetDetectedStandard();
        offerDetected && detected != kStandardCustom && detected != input.GetStandard() && GetVideoStandard(detected))
        menu.AddItem("Detected: " + GetVideoStandardName(detected), detected + 1);
    menu.AddCheckItem(GetInputStandardText(input), input.GetStandard() + 1, true);
    menu.AddSeparator();
    for (int group = 0; group < kGroupCount; ++group) {
        if (!groups[group].GetItems().empty())
            menu.AddSubMenu(kGroupNames[group], groups[group]);
    }
    const int command = menu.TrackAtPos(screenPoint);
    return command != 0 ? std::optional(command - 1) : std::nullopt;
}

QString GetInputStandardText(const CXLiveInput& input) {
    return input.GetStandard() == kStandardCustom ? "As sent" : GetVideoStandardName(input.GetStandard());
}

#include "media/input/XLiveInputManager.h"

#include "media/core/MediaLog.h"

CXLiveInputManager g_LiveInputs;

namespace {

bool IsSlot(int slot) {
    return slot >= 0 && slot < kLiveInputSlots;
}

} // namespace

void CXLiveInputManager::Reset(int standardId) {
    CloseAll();
    m_standardId = GetVideoStandard(standardId) ? standardId : kStandardPal;
    if (g_InputDevices.GetCount() == 0)
        g_InputDevices.Enumerate();
}

void CXLiveInputManager::CloseAll() {
    for (int slot = 0; slot < kLiveInputSlots; ++slot)
        Replace(slot, std::nullopt, m_standardId);
}

CXLiveInput* CXLiveInputManager::CreateInput(int slot, InputDeviceType type, int deviceId, int standardId) {
    return Replace(slot, g_InputDevices.Find(type, deviceId), standardId);
}

CXLiveInput* CXLiveInputManager::OpenInput(int slot, const QString& deviceKey, int standardId) {
    return Replace(slot, g_InputDevices.FindByKey(deviceKey), standardId);
}

CXLiveInput* CXLiveInputManager::Replace(int slot, const std::optional<CXInputDeviceEntry>& device, int standardId) {
    if (!IsSlot(slot))
        return nullptr;
    Slot& target = m_slots[slot];
    // A board can be opened only once, so the old input goes first.
    target.input.reset();
    if (device) {
        const VideoStandard& standard = *GetVideoStandard(GetVideoStandard(standardId) ? standardId : m_standardId);
        if (std::unique_ptr<CXCaptureDevice> capture = CreateCaptureDevice(*device, standard))
            target.input = std::make_unique<CXLiveInput>(*device, std::move(capture), standard, target.channel);
        else
            LogSource(kSourceLogError, "Cannot open " + device->displayName);
    }
    target.inUse = target.input != nullptr;
    return target.input.get();
}

CXLiveInput* CXLiveInputManager::GetInput(int slot) const {
    return IsSlot(slot) ? m_slots[slot].input.get() : nullptr;
}

void CXLiveInputManager::SetCueToneChannels(int slot, uint32_t mask) {
    if (CXLiveInput* input = GetInput(slot))
        input->SetCueToneChannels(mask);
}

std::shared_ptr<CLiveChannel> CXLiveInputManager::GetChannel(int slot) const {
    return IsSlot(slot) && m_slots[slot].inUse ? m_slots[slot].channel : nullptr;
}

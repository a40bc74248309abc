#pragma once

#include "media/input/XLiveInput.h"

#include <array>

constexpr int kLiveInputSlots = 16;

// Owns the live inputs. For the main thread, except where said. A program calls CloseAll before it ends.
class CXLiveInputManager {
public:
    // Closes all inputs, and enumerates g_InputDevices if that is empty. The standard stands in wherever an input is
    // asked for with one that is not in the table.
    void Reset(int standardId);
    void CloseAll();

    // Both replace the slot's input, under the items and layers that show it, and return the new one. Null, with an
    // empty slot, for InputDeviceType::None, an unknown key or a board that cannot be opened. The new input has no
    // preview and no cue-tone channels.
    CXLiveInput* CreateInput(int slot, InputDeviceType type, int deviceId, int standardId);
    CXLiveInput* OpenInput(int slot, const QString& deviceKey, int standardId);

    // Null for an empty slot. Valid until the slot changes.
    CXLiveInput* GetInput(int slot) const;
    void SetCueToneChannels(int slot, uint32_t mask);

    // Null for an empty slot. Any thread.
    std::shared_ptr<CLiveChannel> GetChannel(int slot) const;

private:
    struct Slot {
        const std::shared_ptr<CLiveChannel> channel = std::make_shared<CLiveChannel>();
        std::unique_ptr<CXLiveInput> input;
        std::atomic<bool> inUse = false;
    };

    CXLiveInput* Replace(int slot, const std::optional<CXInputDeviceEntry>& device, int standardId);

    int m_standardId = kStandardPal;
    std::array<Slot, kLiveInputSlots> m_slots;
};

extern CXLiveInputManager g_LiveInputs;

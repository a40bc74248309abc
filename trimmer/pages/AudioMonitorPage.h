#pragma once

#include "common/kit/XMVUMeter.h"
#include "trimmer/ClipMonitor.h"
#include "trimmer/pages/TrimmerPage.h"

// Shows the clip's levels, and chooses the audio stream and the two channels that are heard.
class CAudioMonitorPage : public CTrimmerPage {
public:
    enum ControlId { kMeter = 350, kStreamLabel, kStream, kChannelLabel, kChannels };

    // The monitor outlives the page. `onStreamChosen` has it open the clip with that audio stream.
    CAudioMonitorPage(CClipMonitor& monitor, std::function<void(int)> onStreamChosen);

    // Takes the player's present levels.
    void ShowLevels();

private:
    // Counted from 0; equal values are mono.
    struct Channels {
        int left = 0;
        int right = 1;

        static Channels FromCommand(int command) { return {(command - 1) & 0xFFFF, (command - 1) >> 16}; }
        int ToCommand() const { return (right << 16 | left) + 1; }
    };

    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

    void OnMeterClick(int channel);
    void OnMeterMenu(CPoint screenPoint);
    void OnStreamMenu();
    void OnListenMenu();
    void Listen(Channels channels);
    void ShowStreamChoice();
    void ShowListenedChannels();

    CClipMonitor& m_monitor;
    std::function<void(int)> m_onStreamChosen;
    CXMVUMeter m_meter;
    Channels m_listened;
    bool m_clickChoosesLeft = true;
};

#pragma once

#include "common/kit/AudMapper.h"
#include "media/audio/AudioProcessor.h"
#include "playout/setup/SetupDlg.h"

// The player's levels, channel map and dynamics. Every control acts at once; OK stores what the player then has, and
// anything else undoes it all.
class CEngineAudioSetupDlg : public CSetupDlg {
public:
    enum ControlId {
        kMaster = 300,
        kResetLevels,
        kMasterText,
        kFirstChannel,
        kMap = 320,
        kDynamicsOn = 330,
        kResetDynamics,
        kAttack = 335,
        kDecay,
        kGain,
        kAttackText = 340,
        kDecayText,
        kGainText,
    };

    CEngineAudioSetupDlg() : CSetupDlg("Setup engine audio", {594, 420}) {}

    void EndDialog(int result) override;

private:
    // What the player had at the opening.
    struct Saved {
        float master = 1;
        ChannelGains gains{};
        ChannelMap map{};
        bool dynamicsOn = false;
        CXDynamicsParams dynamics;
    };

    void AddLevelControls();
    void AddDynamicsControls();
    void SetLevelSliderGain(int id, float gain);
    void ShowLevels();
    void ResetLevels();
    void ApplyDynamics();
    void ShowDynamics();
    void RevertEngineAudio();
    static void WriteSettings();

    void CreateControls() override;
    intptr_t OnNotify(NotifyHeader& record) override;

    Saved m_saved;
    CXDynamicsParams m_dynamics;
    CMAudMapper m_mapper;
};

#pragma once

#include "media/player/PictureFitter.h"
#include "playout/setup/SetupDlg.h"

// How the player treats the pictures of its clips. Every control acts at once, and anything but OK undoes them all.
class CVideoSetupDlg : public CSetupDlg {
public:
    enum ControlId {
        kOutputAspect = 300,
        kFields,
        kSdToHd,
        kHorizontalOn = 310,
        kHorizontal,
        kVerticalOn,
        kVertical,
        kQualitySlider = 320,
        kQuality,
        kAlgorithm,
        kAccurate,
        kChromaInterpolation,
        kChromaFromInput,
        kBoardInfo = 330,
    };

    CVideoSetupDlg() : CSetupDlg("Video setup", {290, 226}) {}

    // After OK.
    void WriteSettings() const;
    void EndDialog(int result) override;

private:
    void AddScaleControls(const char* text, int x, int buttonId, float& factor);
    void AddQualityControls();
    void SetFlags(unsigned flags);
    void ChooseFieldsMode();
    void ShowFieldsMode();
    std::optional<float> ReadScale(int editId) const;
    void SetScale(float& factor, float value);
    void ChooseAlgorithm();
    void SetScalerFlags(unsigned flags);
    void UpdateQualityControls();
    void RevertVideoSettings();

    void CreateControls() override;

    VideoOptions m_options;
    VideoOptions m_optionsAtOpening;
    bool m_boardInfoAtOpening = false;
};

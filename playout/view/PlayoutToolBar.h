#pragma once

#include "common/kit/ToolBarCtrl.h"

// A tool bar in Castora's look, with its picture strip.
class CPlayoutToolBar : public CMToolBarCtrl {
public:
    static constexpr int kHeight = 20;

    enum Image { kProgramImage, kPlaylistImage, kOutputImage, kLogoImage, kLockedImage, kUnlockedImage };

    CPlayoutToolBar();
    bool Create(CWnd* parent, int id);

    // Gives a switch the look that it has while pressed.
    void AddSwitch(int id, const QString& caption, uint32_t flags = 0);
    // Lights a button up while what it stands for is on.
    void SetHighlight(int id, bool on, ColorRef face = 0xFFA0A0, ColorRef text = 0x800000);

private:
    CMStateStyles GetSwitchStyles() const;
};

#pragma once

#include "playout/view/PlayoutToolBar.h"

// The bar along the bottom of the main window. Each field shows the state that it is named after.
class CMainStatusBar : public CPlayoutToolBar {
public:
    enum ButtonId { kVersion = 150, kOutput, kLink, kNet, kGpi, kLogo, kLogoPreset, kDateTime, kLock, kNotSaved };

    void Create(CWnd* parent, int id);

    void UpdateOutputField();
    // The clients of each server; none hides the field.
    void UpdateLinkField(std::span<const int> counts);
    void UpdateNetField(std::span<const int> counts);
    void UpdateGpiField(bool inUse) { ShowButton(kGpi, inUse); }
    // The Logo button's check and light, and the name beside it.
    void UpdateLogoButtons();
    void UpdateLockButton();
    void UpdateDateTime();
    // What cannot be written to the disk, in red; nothing hides the field.
    void UpdateSaveField(const QString& problems);

private:
    // True when there are any.
    bool ShowCounts(int id, const QString& name, const QString& busyName, std::span<const int> counts);
};

#pragma once

#include "designer/base/AngleChooser.h"
#include "designer/base/FPWindow.h"
#include "designer/window/DesignerPanel.h"

struct CGRFXEffect;

// Plays and stops the current page, and edits g_LayoutFx. It notifies its parent of every change.
class CEffectPlayPanel : public CFPWindow, public IDesignerPanel {
public:
    enum ControlId {
        kDirection = 804,
        kPlay = 810,
        kStop,
        kStopAll,
        kEffect = 820,
        kPlane,
        kDuration = 850,
        kSize,
        kPlaySound = 860,
        kStopSound,
        kChoosePlaySound,
        kChooseStopSound,
    };

    ~CEffectPlayPanel() override { DestroyWindow(); }

    void Refresh();
    void ShowPlaySettings() override { Refresh(); }
    void RecalcLayout() override {}

protected:
    bool OnCreate() override;

private:
    void CreateTransportButtons();
    void CreateEffectControls();
    void CreateSoundRow(int y, ControlId label, ControlId button, QString& path);
    void ChoosePlane();
    void ChooseType();
    void EditFirstStep(const std::function<void(CGRFXEffect&)>& edit);
    void ReportChange();

    CMAngleChooser m_direction;
    bool m_refreshing = false;
};

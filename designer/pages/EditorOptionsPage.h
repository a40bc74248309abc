#pragma once

#include "designer/pages/PropertyPage.h"

struct GuideSettings;

// The work area's safe area and centre lines. Every change goes into the settings file at once.
class CEditorOptionsPage : public CPropertyPage {
public:
    enum ControlId { kSafeArea = 300, kHorizontalCenter, kVerticalCenter, kMargin };

protected:
    bool OnCreate() override;

private:
    void AddGuideToggle(int id, const QString& text, int y, bool GuideSettings::*guide);
};

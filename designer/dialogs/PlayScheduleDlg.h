#pragma once

#include "common/kit/WDlgClass.h"
#include "graphics/objects/GfxLayout.h"
#include "platform/window/StockControls.h"

// Edits when a page goes on or off air: whether at all, at what time of day and on which weekdays.
class CPlayScheduleDlg : public CWDlgClass {
public:
    enum ControlId { kTime = 350, kActive, kEveryDay = 360, kMonday };

    explicit CPlayScheduleDlg(const GfxScheduleTime& schedule);
    ~CPlayScheduleDlg() override { DestroyWindow(); }

    // After OK, what was chosen.
    const GfxScheduleTime& GetSchedule() const { return m_schedule; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void CreateTimePicker();
    void SetDays(uint8_t days);
    uint8_t GetPressedDays() const;

    GfxScheduleTime m_schedule;
    CDateTimeCtrl m_picker;
    bool m_timeChanged = false;
};

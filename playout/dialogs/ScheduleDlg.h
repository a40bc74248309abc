#pragma once

#include "platform/window/StockControls.h"
#include "playout/dialogs/EditDlg.h"
#include "playout/model/BlockItem.h"

// When a playlist of a program starts by itself. OK writes the playlist, which it looks up again; when that has been
// deleted meanwhile, the dialog ends as if cancelled.
class CScheduleDlg final : public CEditDlg {
public:
    enum ControlId {
        kTime = 350,
        kActive,
        kEveryDay = 360,
        kMonday,
        kStartOnCue = 370,
        kStartSeconds,
        kStopOnCue,
        kStopSeconds,
    };

    explicit CScheduleDlg(const CBlockItem& playlist);

private:
    void CreateControls() override;
    void AddCueRow(int buttonId, const QString& text, const QString& label, int32_t time, int y);
    void SetDayMask(uint32_t mask);
    // In milliseconds, 0 when switched off; nothing, after a refusal, for a value that is not positive.
    std::optional<int32_t> ReadCueTime(int buttonId);
    void OnOK() override;

    const ItemId m_playlistId;
    uint32_t m_dayMask = 0;
    bool m_timeChanged = false;
    CDateTimeCtrl m_time;
};

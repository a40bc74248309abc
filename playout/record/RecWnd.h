#pragma once

#include "playout/record/RecordFormatPage.h"

class CPlayoutMainWnd;
class CXStreamOutFilter;

// Starts and stops the recording of the program, which goes on when the window is closed. Changes of the profile count
// from the next "REC"; they are stored then, and when the window closes.
class CRecWnd final : public CRecordFormatPage {
public:
    enum ButtonId { kRecord = 320, kStop, kStatus };

    explicit CRecWnd(std::shared_ptr<CXStreamOutFilter> output);

    void EndDialog(int result) override;

private:
    void Record();
    void Stop();
    void WaitAside(const std::function<void()>& work);
    void SaveProfile();
    void ShowState();

    void OnFormatChanged() override { m_changed = true; }
    void OnOutputChanged() override { m_changed = true; }
    void CreateControls() override;
    void CreateClosingButtons() override {}
    void OnTimer(int) override { ShowState(); }

    const std::shared_ptr<CXStreamOutFilter> m_output;
    bool m_changed = false; // since the profile was stored
};

// The "Record" command. Does nothing while there is no output.
void EditRecording(CPlayoutMainWnd& window);

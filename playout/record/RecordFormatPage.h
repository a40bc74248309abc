#pragma once

#include "common/kit/TabContainer.h"
#include "playout/record/RecAudioPage.h"
#include "playout/record/RecMpegTsPage.h"
#include "playout/record/RecOutputPage.h"
#include "playout/record/RecUdpPage.h"
#include "playout/record/RecVideoPage.h"

// Edits a recording profile: its format, and beside that the pages which the format has. The derived class has the
// strip at the left and whatever lies below kPagesHeight.
class CRecordFormatPage : public CSetupDlg {
public:
    enum ControlId { kStreamTabs = 306, kOutputTabs, kFormat = 310, kFormatOptions };

protected:
    // Of the controls, from the left offset on.
    static constexpr int kPagesWidth = 506;
    static constexpr int kPagesHeight = 140;

    // The standard is that of the program, and lies in the table.
    CRecordFormatPage(const QString& title, CSize clientSize, int left, const VideoStandard& source);
    ~CRecordFormatPage() override { DestroyWindow(); }

    // The operator has changed the profile: its format, or anything else.
    virtual void OnFormatChanged() = 0;
    virtual void OnOutputChanged() = 0;

    void CreateControls() override;
    void OnDestroy() override;
    // The name that the files page shows: that of the file being written, else the one a recording started now
    // would get.
    void ShowFileName(const QString& writing) { m_filePage.ShowResultingName(writing); }

    // Set it before the window is made.
    RecordProfiles m_profile;

private:
    void ChooseFormat();
    void EditFormatOptions();
    void RebuildPages();

    const int m_left;
    CRecOutputPage m_filePage;
    CRecUdpPage m_udpPage{*this, m_profile};
    CRecMpegTsPage m_transportPage{*this, m_profile};
    CRecVideoPage m_videoPage;
    CRecAudioPage m_audioPage{*this, m_profile};
    CMTabContainer m_outputTabs;
    CMTabContainer m_streamTabs;
};

#pragma once

#include "media/record/RecordProfiles.h"
#include "playout/setup/SetupDlg.h"

// A page of the recording window. It has a window only while its tab is chosen, so it writes every change straight
// into the profile.
class CRecPageBase : public CSetupDlg {
public:
    // What the owner is sent.
    enum Command { kChanged = 3000, kCodecChanged = 3002 };

    // Both outlive the page.
    CRecPageBase(CWnd& owner, RecordProfiles& profile) : CSetupDlg({}, {}), m_profile(profile), m_owner(owner) {}

    // Makes the controls show the profile.
    virtual void ShowProfile() = 0;

protected:
    // For what was typed, which is not shown anew.
    void ReportChange(Command command = kChanged) { m_owner.SendCommand(command); }
    void ShowAndReport(Command command = kChanged);

    // Offers these codecs under a button. True when the operator took another one.
    bool ChooseCodec(int buttonId, const std::vector<AVCodecID>& codecs, AVCodecID& codec);
    // An edit of a bit rate in that unit. What is typed is brought into the codec's range, and shown so when the focus
    // leaves.
    void AddBitRateEdit(int id, Box box, double unit, const AVCodecID& codec, int64_t& bitRate);
    void ShowBitRate(int id, double unit, AVCodecID codec, int64_t bitRate);

    void OnCancel() override { m_owner.SendCommand(kIdCancel); }

    RecordProfiles& m_profile;

private:
    CWnd& m_owner;
};

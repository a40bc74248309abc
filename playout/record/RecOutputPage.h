#pragma once

#include "playout/record/RecPageBase.h"

// Where a recording's files go, how they are named, and how long each is.
class CRecOutputPage : public CRecPageBase {
public:
    enum ControlId { kFolder = 311, kBrowse, kFileName, kUseTime, kUseInfo, kResult, kSplit };

    // The standard is that of the program, and lies in the table.
    CRecOutputPage(CWnd& owner, RecordProfiles& profile, const VideoStandard& source)
        : CRecPageBase(owner, profile), m_source(source) {}

    // The name follows the other pages too.
    void ShowResultingName();
    void ShowProfile() override;

private:
    void AddNameSwitch(int id, const QString& text, int x, RecordNameFlag flag);
    void Browse();
    void ChooseSplit();

    void CreateControls() override;

    const VideoStandard& m_source;
};

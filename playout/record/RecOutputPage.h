#pragma once

#include "playout/record/RecPageBase.h"

// Where a recording's files go, how they are named, and how long each is.
class CRecOutputPage : public CRecPageBase {
public:
    enum ControlId { kFolder = 311, kBrowse, kFileName, kUseTime, kUseInfo, kResult, kSplit };

    // The standard is that of the program, and lies in the table.
    CRecOutputPage(CWnd& owner, RecordProfiles& profile, const VideoStandard& source)
        : CRecPageBase(owner, profile), m_source(source) {}

    // The name follows the other pages too. While a recording runs, `writing` is the path of its file, which is then
    // the name shown.
    void ShowResultingName(const QString& writing = {});
    void ShowProfile() override;

private:
    void AddNameSwitch(int id, const QString& text, int x, RecordNameFlag flag);
    void Browse();
    void ChooseSplit();

    void CreateControls() override;

    const VideoStandard& m_source;
};

#include "playout/record/RecOutputPage.h"

#include "common/foundation/Format.h"
#include "platform/system/Path.h"
#include "playout/setup/ValueMenu.h"

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kSplitSeconds[] = {10,           30,           kMinute, 10 * kMinute, 15 * kMinute, 20 * kMinute,
                                 30 * kMinute, 45 * kMinute, kHour,   2 * kHour,    4 * kHour,    6 * kHour};

QString FormatSplit(RefTime duration) {
    const int64_t seconds = duration / kRefTimePerSecond;
    if (seconds <= 0)
        return "No limit";
    if (seconds % kHour == 0)
        return Format("%d %s", seconds / kHour, "hour");
    return seconds % kMinute == 0 ? Format("%d %s", seconds / kMinute, "minute") : Format("%d %s", seconds, "second");
}

} // namespace

void CRecOutputPage::CreateControls() {
    AddLabel("Folder", {4, 4, 36});
    AddEdit(kFolder, {}, {42, 4, 154}, EditStyle::ReadOnly);
    AddButton(kBrowse, "...", {198, 4, 18}, [this] { Browse(); });
    AddLabel("File", {4, 26, 36});
    AddLiveEdit(kFileName, {}, {42, 26, 174}, EditStyle::Left, [this] {
        m_profile.fileName = GetDlgItemText(kFileName);
        ReportChange();
    });
    AddLabel("Use", {4, 48, 36});
    AddNameSwitch(kUseTime, "Time", 42, kRecordNameTime);
    AddNameSwitch(kUseInfo, "Info", 92, kRecordNameInfo);
    AddEdit(kResult, {}, {4, 70, 212}, EditStyle::ReadOnly);
    AddLabel("Split", {4, 92, 36});
    AddButton(kSplit, {}, {42, 92, 98}, [this] { ChooseSplit(); });
    ShowProfile();
}

void CRecOutputPage::AddNameSwitch(int id, const QString& text, int x, RecordNameFlag flag) {
    AddToggle(id, text, {x, 48, 48}, [this, flag] {
        m_profile.nameFlags ^= flag;
        ShowAndReport();
    });
}

void CRecOutputPage::ShowProfile() {
    // Without a folder of its own the recording goes beside the program, and the field says where that is.
    SetDlgItemText(kFolder, m_profile.folder.isEmpty() ? ToSystemPath(GetProgramFolder()) : m_profile.folder);
    ShowText(kFileName, m_profile.fileName);
    CheckDlgButton(kUseTime, (m_profile.nameFlags & kRecordNameTime) != 0);
    CheckDlgButton(kUseInfo, (m_profile.nameFlags & kRecordNameInfo) != 0);
    SetDlgItemText(kSplit, FormatSplit(m_profile.splitDuration));
    ShowResultingName();
}

void CRecOutputPage::ShowResultingName(const QString& writing) {
    SetDlgItemText(kResult, writing.isEmpty() ? m_profile.GetFileName(m_source, QDateTime::currentDateTime())
                                              : ExtractFileName(writing));
}

void CRecOutputPage::Browse() {
    QString folder = m_profile.folder.isEmpty() ? GetProgramFolder() : m_profile.folder;
    if (!BrowseForFolder(folder, "Set folder for output"))
        return;
    m_profile.folder = folder;
    ShowAndReport();
}

void CRecOutputPage::ChooseSplit() {
    CValueMenu menu(m_profile.splitDuration);
    menu.Add(FormatSplit(0), 0);
    menu.AddSeparator();
    for (const int seconds : kSplitSeconds)
        menu.Add(FormatSplit(seconds * kRefTimePerSecond), seconds * kRefTimePerSecond);
    if (menu.Choose(this, kSplit, m_profile.splitDuration))
        ShowAndReport();
}

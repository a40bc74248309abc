#include "playout/app/Logs.h"

#include "common/foundation/Log.h"
#include "media/core/MediaLog.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"

namespace {

constexpr char kSection[] = "Logs";

CLogWriter s_systemLog;
CLogWriter s_userLog;

void WriteToBoth(const QString& text) {
    WriteSystemLog({}, text);
    WriteUserLog(text);
}

} // namespace

QString GetLogsFolder() {
    return GetPlayoutFolder() + "Logs/";
}

void OpenLogs() {
    g_SystemLogOn = GetMainIniInt(kSection, "System", 1) != 0;
    g_UserLogOn = GetMainIniInt(kSection, "User", 1) != 0;
    g_SourceLogLevel = GetMainIniInt(kSection, "XPL", kSourceLogError);
    s_systemLog.SetLocation(GetLogsFolder(), ".sys");
    s_userLog.SetLocation(GetLogsFolder(), ".usr");
    WriteToBoth(Format("--START %s\n", g_VersionTitle));
    SetMediaLogSink(WriteSystemLog);
}

void CloseLogs() {
    SetMediaLogSink({});
    WriteToBoth(Format("----END %s\n", g_VersionTitle));
}

void WriteSystemLog(const QString& tag, const QString& text) {
    if (g_SystemLogOn)
        s_systemLog.Write(tag, text);
}

void WriteUserLog(const QString& text) {
    if (g_UserLogOn)
        s_userLog.Write({}, text);
}

#include "common/foundation/Log.h"

#include "common/foundation/Text.h"
#include "common/foundation/TimeText.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

namespace {

constexpr int kMaxEntryLength = 1024;

struct DebugTraceFile {
    std::mutex mutex;
    QString path;
};

// Never destroyed, so that the destructors of globals can still trace.
DebugTraceFile& GetDebugTraceFile() {
    static auto* file = new DebugTraceFile;
    return *file;
}

bool AppendToLog(const QString& path, const QString& text) {
    const QByteArray bytes = ToUtf16Le(text);
    if (AppendToFile(path, bytes))
        return true;
    return !FileExists(path) && CreateFolder(ExtractFolder(path)) && AppendToFile(path, bytes);
}

// A text from outside must not be able to forge further entries.
QString AsOneLine(QString text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text.replace("\r\n", " ").replace(u'\r', u' ').replace(u'\n', u' ') + "\r\n";
}

} // namespace

void CLogWriter::SetLocation(const QString& folder, const QString& suffix) {
    const std::lock_guard lock(m_mutex);
    m_folder = folder;
    m_suffix = suffix;
}

QString CLogWriter::GetPath(QDate day) const {
    const std::lock_guard lock(m_mutex);
    return m_folder.isEmpty() ? QString() : JoinPath(m_folder, day.toString(Qt::ISODate) + m_suffix);
}

bool CLogWriter::Write(const QString& tag, const QString& text, const QDateTime& time) {
    const QString path = GetPath(time.date());
    if (path.isEmpty())
        return true;
    const QString head = FormatDateTime(time, "%Y.%m.%d %H:%M:%S ") + (tag.isEmpty() ? tag : tag + u' ');
    // One append is atomic, so a slow disk holds no lock of ours.
    return AppendToLog(path, AsOneLine(head + text.left(kMaxEntryLength)));
}

void CLogWriter::LogV(const QString& tag, const QString& format, std::span<const FormatArg> arguments) {
    Write(tag, FormatV(format, arguments));
}

void CDailyLogFile::SetFolderAndPrefix(const QString& folder, const QString& prefix) {
    m_folder = folder;
    m_prefix = prefix;
    m_currentPath.clear();
}

void CDailyLogFile::Write(const QString& text, const QDateTime& time, bool stamped) {
    if (!m_enabled || text.isEmpty())
        return;
    m_currentPath = JoinPath(m_folder, m_prefix + FormatDateTime(time, "%Y-%m-%d.log"));
    AppendText(stamped ? FormatDateTime(time, "\r\n%d-%m-%Y %H:%M:%S\t") + text : text);
}

void CDailyLogFile::AppendText(const QString& text) {
    if (m_enabled && !text.isEmpty() && !m_currentPath.isEmpty())
        AppendToLog(m_currentPath, text);
}

void SetDebugTracePath(const QString& path) {
    DebugTraceFile& file = GetDebugTraceFile();
    const std::lock_guard lock(file.mutex);
    file.path = path;
}

void DebugTrace(const QString& text) {
    DebugTraceFile& file = GetDebugTraceFile();
    const std::lock_guard lock(file.mutex);
    if (file.path.isEmpty())
        return;
    const QString stamp = FormatDateTime(QDateTime::currentDateTime(), "%d.%m.%Y %H:%M:%S ");
    AppendToFile(file.path, ToUtf16Le(AsOneLine(stamp + text)));
}

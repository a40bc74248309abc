#include "media/subtitle/SubtitleTrack.h"

#include "common/foundation/Text.h"
#include "common/foundation/TimeText.h"
#include "platform/system/File.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int64_t kLargestFile = 16 << 20;
// More than fits any picture.
constexpr qsizetype kLongestText = 1000;

// The four captures from `first` on: hours, minutes, seconds and their fraction.
int64_t ReadTime(const QRegularExpressionMatch& match, int first) {
    const auto number = [&](int index) { return match.captured(first + index).toInt(); };
    return HmsToMs(number(0), number(1), number(2)) + match.captured(first + 3).leftJustified(3, u'0').toInt();
}

} // namespace

bool CSubtitleTrack::Load(const QString& path) {
    const std::optional<FileInfo> info = GetFileInfo(path);
    QString content;
    const bool isRead = info && info->size <= kLargestFile && ReadTextFile(path, content);
    Parse(content);
    return isRead;
}

void CSubtitleTrack::Parse(const QString& content) {
    static const QString kTime = R"((\d{1,4}):(\d\d?):(\d\d?)[,.](\d{1,3}))";
    static const QRegularExpression kTimes("^" + kTime + R"(\s*-->\s*)" + kTime);
    static const QRegularExpression kLineBreak("\r\n|\r|\n");
    static const QRegularExpression kMarkup(R"(</?(?:[bius]|font\b[^<>]*)>|\{\\[^{}]*\})",
                                            QRegularExpression::CaseInsensitiveOption);
    m_entries.clear();
    const QStringList lines = content.split(kLineBreak);
    bool inEntry = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (const QRegularExpressionMatch times = kTimes.match(line); times.hasMatch()) {
            m_entries.push_back({ReadTime(times, 1), ReadTime(times, 5)});
            inEntry = true;
        } else if (line.isEmpty() || (line.toInt() > 0 && kTimes.match(lines.value(i + 1)).hasMatch())) {
            inEntry = false;
        } else if (inEntry) {
            QString& text = m_entries.back().text;
            text = ((text.isEmpty() ? text : text + u'\n') + line.remove(kMarkup)).left(kLongestText);
        }
    }
    std::erase_if(m_entries, [](const Entry& entry) { return entry.text.isEmpty(); });
    std::ranges::stable_sort(m_entries, {}, &Entry::startMs);
}

QString CSubtitleTrack::GetTextAt(RefTime time) const {
    const int64_t ms = (time + kRefTimePerMs / 2) / kRefTimePerMs;
    QString text;
    for (const Entry& entry : m_entries) {
        if (entry.startMs > ms || text.size() >= kLongestText)
            break;
        if (ms < entry.endMs)
            text += text.isEmpty() ? entry.text : u'\n' + entry.text;
    }
    return text;
}

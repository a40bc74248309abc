#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class CXmlNode;

enum class ClipCheckSeverity { Warning, Low, High, Highest, Critical };
enum class ClipCheckCategory { File, MediaTime, Codec, Frames, Video, Audio };
// The value is the clip's score out of five.
enum class ClipCheckVerdict { Error, VeryBad, Bad, Playable, Good, Ok };
enum class MediaKind { Other, Video, Audio };

inline constexpr std::array kClipCheckCategories = {ClipCheckCategory::File,  ClipCheckCategory::MediaTime,
                                                    ClipCheckCategory::Codec, ClipCheckCategory::Frames,
                                                    ClipCheckCategory::Video, ClipCheckCategory::Audio};

QString SeverityName(ClipCheckSeverity severity);
QString CategoryName(ClipCheckCategory category);
// "3/5 Playable"
QString VerdictText(ClipCheckVerdict verdict);
// Empty for Other.
QString MediaKindName(MediaKind kind);

struct ClipCheckFinding {
    static constexpr int kNoStream = -1;

    ClipCheckCategory category = ClipCheckCategory::File;
    ClipCheckSeverity severity = ClipCheckSeverity::Warning;
    QString text;
    MediaKind mediaKind = MediaKind::Other;
    int streamIndex = kNoStream;

    // "Stream 1 (Audio) text", "[Low] Stream 1 (Audio) text" and "Frames:[Low] Stream 1 (Audio) text".
    QString FormatStreamText() const;
    QString FormatShort() const;
    QString Format() const;
};

// What a check has found. A plain value.
class CClipCheckResult {
public:
    // Findings beyond this many of one severity or one category are not kept, but still count for the verdict.
    static constexpr int kMaxPerList = 255;

    void AddFinding(ClipCheckFinding finding);
    void Clear() { *this = {}; }

    ClipCheckVerdict GetVerdict() const { return m_verdict; }
    // In the order they were found.
    const std::vector<ClipCheckFinding>& GetFindings() const { return m_findings; }
    std::vector<ClipCheckFinding> GetFindings(ClipCheckCategory category) const;
    // One line for each finding, the most severe first.
    QStringList GetTexts() const;

    // The score, and a child for each category with its first findings; all of them for a negative limit.
    void SaveXml(CXmlNode& element, int maxPerCategory) const;

private:
    std::vector<ClipCheckFinding> m_findings;
    std::array<int, size_t(ClipCheckSeverity::Critical) + 1> m_severityCounts{};
    std::array<int, kClipCheckCategories.size()> m_categoryCounts{};
    ClipCheckVerdict m_verdict = ClipCheckVerdict::Ok;
};

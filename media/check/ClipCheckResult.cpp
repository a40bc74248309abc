#include "media/check/ClipCheckResult.h"

#include "common/foundation/Format.h"
#include "common/foundation/XmlNode.h"

QString SeverityName(ClipCheckSeverity severity) {
    return std::array{"Warning", "Low", "High", "Highest", "Critical"}[size_t(severity)];
}

QString CategoryName(ClipCheckCategory category) {
    return std::array{"File", "MediaTime", "Codec", "Frames", "Video", "Audio"}[size_t(category)];
}

QString VerdictText(ClipCheckVerdict verdict) {
    return std::array{"0/5 ERROR", "1/5 Very BAD", "2/5 BAD", "3/5 Playable", "4/5 Good", "5/5 OK"}[size_t(verdict)];
}

QString MediaKindName(MediaKind kind) {
    return std::array{"", "Video", "Audio"}[size_t(kind)];
}

QString ClipCheckFinding::FormatStreamText() const {
    return streamIndex == kNoStream ? text : ::Format("Stream %d (%s) %s", streamIndex, MediaKindName(mediaKind), text);
}

QString ClipCheckFinding::FormatShort() const {
    return ::Format("[%s] %s", SeverityName(severity), FormatStreamText());
}

QString ClipCheckFinding::Format() const {
    return CategoryName(category) + ':' + FormatShort();
}

void CClipCheckResult::AddFinding(ClipCheckFinding finding) {
    m_verdict = std::min(m_verdict, ClipCheckVerdict(int(ClipCheckVerdict::Good) - int(finding.severity)));
    int& ofSeverity = m_severityCounts[size_t(finding.severity)];
    int& ofCategory = m_categoryCounts[size_t(finding.category)];
    if (ofSeverity == kMaxPerList || ofCategory == kMaxPerList)
        return;
    ++ofSeverity;
    ++ofCategory;
    m_findings.push_back(std::move(finding));
}

std::vector<ClipCheckFinding> CClipCheckResult::GetFindings(ClipCheckCategory category) const {
    std::vector<ClipCheckFinding> findings = m_findings;
    std::erase_if(findings, [&](const ClipCheckFinding& finding) { return finding.category != category; });
    return findings;
}

QStringList CClipCheckResult::GetTexts() const {
    std::vector<ClipCheckFinding> findings = m_findings;
    std::ranges::stable_sort(findings, std::greater(), &ClipCheckFinding::severity);
    QStringList texts;
    for (const ClipCheckFinding& finding : findings)
        texts.append(finding.Format());
    return texts;
}

void CClipCheckResult::SaveXml(CXmlNode& element, int maxPerCategory) const {
    element.SetAttribute("Score", Format("%d/%d ", m_verdict, ClipCheckVerdict::Ok));
    for (const ClipCheckCategory category : kClipCheckCategories) {
        CXmlNode& list = *element.AddChild(CategoryName(category));
        const std::vector<ClipCheckFinding> findings = GetFindings(category);
        if (!findings.empty())
            list.SetAttributeInt("Count", int(findings.size()));
        for (const ClipCheckFinding& finding : findings) {
            if (list.GetChildCount() == maxPerCategory)
                break;
            list.AddChild(SeverityName(finding.severity))->SetAttribute("Text", finding.FormatStreamText());
        }
    }
}

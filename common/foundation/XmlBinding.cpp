// The data-binding evaluator behind CXmlNode::ApplyTemplate.

#include "common/foundation/NumberText.h"
#include "common/foundation/XmlNode.h"

#include <limits>

namespace {

// Zero-based and inclusive.
struct IndexRange {
    int64_t first = 0;
    int64_t last = std::numeric_limits<int64_t>::max();
};

// An end that is left out is open; a reversed range selects nothing.
IndexRange ParseOneRange(const QString& untrimmed) {
    const QString text = untrimmed.trimmed();
    if (text.startsWith(u'*'))
        return {};
    const qsizetype hyphen = text.indexOf(u'-');
    if (hyphen < 0)
        return {ParseInt64(text), ParseInt64(text)};
    IndexRange range{.first = ParseInt64(text.left(hyphen))};
    if (hyphen + 1 < text.size())
        range.last = ParseInt64(text.mid(hyphen + 1));
    return range;
}

// Several ranges are separated by commas.
std::vector<IndexRange> ParseRanges(const QString& text) {
    std::vector<IndexRange> ranges;
    for (const QString& part : text.split(u','))
        ranges.push_back(ParseOneRange(part));
    return ranges;
}

QString ExpandLineBreaks(QString literal) {
    for (const char* lineBreak : {"<br>", "<br />", "<br/>"})
        literal.replace(lineBreak, "\r\n");
    return literal.remove("</br>");
}

void EvaluateRows(QString& out, const CXmlNode& data, const CXmlNode& parentRow);

void EvaluateBranch(QString& out, const CXmlNode& data, const CXmlNode& branch) {
    const std::vector<CXmlNode*> matches = data.FindChildren(branch.GetAttribute("L"));
    const std::vector<IndexRange> ranges = ParseRanges(branch.GetAttribute("N"));
    // Each match once, in the order of the data, however the ranges overlap.
    for (int64_t index = 0; index < std::ssize(matches); ++index) {
        const auto holds = [index](const IndexRange& range) { return range.first <= index && index <= range.last; };
        if (std::ranges::any_of(ranges, holds))
            EvaluateRows(out, *matches[static_cast<size_t>(index)], branch);
    }
}

void EvaluateRows(QString& out, const CXmlNode& data, const CXmlNode& parentRow) {
    for (const auto& row : parentRow.GetChildren()) {
        if (row->HasName("Branch"))
            EvaluateBranch(out, data, *row);
        else if (row->HasName("Txt"))
            out += ExpandLineBreaks(row->GetText());
        else if (row->HasName("Vval"))
            out += data.GetText();
        else if (row->HasName("Vatr"))
            out += data.GetAttribute(row->GetText());
    }
}

} // namespace

bool CXmlNode::ApplyTemplate(QString& result, const CXmlNode& binding) const {
    result.clear();
    if (HasName(binding.GetName()))
        EvaluateRows(result, *this, binding);
    return !result.isEmpty();
}

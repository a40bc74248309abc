#include "playout/model/FileNameParser.h"

#include "common/tree/NameValueList.h"
#include "playout/model/OptionalAttributes.h"

CFileNameParser g_FileNameParser;
QString g_FileNameParserPath;

namespace {

constexpr int kMaxPaddedLength = 4096;

// The clip-file checker matches names while the window thread may load the default parser anew.
std::mutex g_TemplatesLock;

struct Separator {
    char digit;
    const char* text;
};

// "__" is tried before "_".
constexpr Separator kSeparators[] = {{'1', "-"}, {'3', "__"}, {'2', "_"}, {'4', "#"}};

// Eats a name from its front, rule by rule.
class CNameCutter {
public:
    CNameCutter(const ParserTemplate& pattern, const QString& name) : m_rules(pattern.rules), m_rest(name) {
        for (const Separator& separator : kSeparators) {
            if (pattern.separators.contains(separator.digit))
                m_separators.append(separator.text);
        }
    }

    qsizetype GetRemaining() const { return m_rest.size(); }

    QString Cut(size_t ruleIndex) {
        const ParserRule& rule = m_rules[ruleIndex];
        if (rule.IsSeparator())
            return CutSeparator();
        const bool separatorFollows = ruleIndex + 1 < m_rules.size() && m_rules[ruleIndex + 1].IsSeparator();
        if (rule.total > 0) {
            const QString value = Take(rule.total);
            if (separatorFollows)
                Take(FindSeparator());
            return value;
        }
        if (rule.max < 0)
            return m_rest;
        if (rule.max == 0)
            return Take(separatorFollows ? FindSeparator() : m_rest.size());
        // What lies between the limit and the separator is skipped.
        const qsizetype end = separatorFollows ? FindSeparator() : 0;
        return Take(end > 0 ? end : rule.max).left(rule.max);
    }

private:
    QString Take(qsizetype count) {
        const QString taken = m_rest.left(count);
        m_rest.remove(0, taken.size());
        return taken;
    }

    QString CutSeparator() {
        for (const QString& separator : m_separators) {
            if (m_rest.startsWith(separator))
                return Take(separator.size());
        }
        return {};
    }

    qsizetype FindSeparator() const {
        qsizetype first = m_rest.size();
        for (const QString& separator : m_separators) {
            if (const qsizetype position = m_rest.indexOf(separator); position >= 0)
                first = std::min(first, position);
        }
        return first;
    }

    const std::vector<ParserRule>& m_rules;
    QStringList m_separators;
    QString m_rest;
};

void CapitaliseWords(QString& text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (index == 0 || text[index - 1].isSpace())
            text[index] = text[index].toUpper();
    }
}

QString ApplyExtras(QString text, const QString& extras) {
    const auto has = [&](ParserRule::Extra extra) { return extras.contains(QLatin1Char(extra)); };
    if (has(ParserRule::kUnderscoresToBlanks))
        text.replace('_', ' ');
    if (has(ParserRule::kEscapesToBlanks))
        text.replace("%20", " ");
    if (has(ParserRule::kUpperCase))
        text = text.toUpper();
    if (has(ParserRule::kCapitaliseWords))
        CapitaliseWords(text);
    if (has(ParserRule::kCapitaliseFirst))
        text = text.left(1).toUpper() + text.mid(1).toLower();
    if (has(ParserRule::kLowerCase))
        text = text.toLower();
    if (!has(ParserRule::kKeepLetters))
        text.removeIf([](QChar character) { return character.isLetter(); });
    if (!has(ParserRule::kKeepDigits))
        text.removeIf([](QChar character) { return character.isDigit(); });
    return text;
}

QString MakeValue(QString part, const ParserRule& rule) {
    const QString& pad = rule.padSymbol;
    for (qsizetype used = 0; !pad.isEmpty() && part.size() < std::min(rule.min, kMaxPaddedLength); ++used)
        part += pad[used % pad.size()];
    return ApplyExtras(part, rule.extras).trimmed() + rule.append;
}

ParserTemplate ReadTemplate(const CXmlNode& element) {
    ParserTemplate pattern{.name = element.GetAttribute("name"),
                           .active = element.GetAttributeInt("active") != 0,
                           .strict = element.GetAttributeInt("strict") != 0,
                           .separators = element.GetAttribute("separators")};
    for (const auto& rule : element.GetChildren()) {
        pattern.rules.push_back({.value = rule->GetAttribute("value"),
                                 .min = rule->GetAttributeInt("Min"),
                                 .max = rule->GetAttributeInt("Max"),
                                 .total = rule->GetAttributeInt("Total"),
                                 .padSymbol = rule->GetAttribute("padSymbol"),
                                 .extras = rule->GetAttribute("chExtras"),
                                 .append = rule->GetAttribute("Append")});
    }
    return pattern;
}

void WriteTemplate(CXmlNode& element, const ParserTemplate& pattern) {
    element.SetAttribute("name", pattern.name);
    element.SetAttribute("separators", pattern.separators);
    element.SetAttributeInt("active", pattern.active);
    element.SetAttributeInt("strict", pattern.strict);
    for (const ParserRule& rule : pattern.rules) {
        CXmlNode& child = *element.AddChild("Rule");
        WriteUnlessEmpty(child, "value", rule.value);
        WriteUnlessEmpty(child, "chExtras", rule.extras);
        WriteUnlessZero(child, "Min", std::max(rule.min, 0));
        WriteUnlessZero(child, "Max", std::max(rule.max, 0));
        WriteUnlessZero(child, "Total", std::max(rule.total, 0));
        WriteUnlessEmpty(child, "padSymbol", rule.padSymbol);
        WriteUnlessEmpty(child, "Append", rule.append);
    }
}

} // namespace

bool CFileNameParser::Load(const QString& path) {
    CXmlNode document;
    const CXmlNode* root = document.LoadFile(path) ? document.FindChild("FnP") : nullptr;
    const std::scoped_lock lock(g_TemplatesLock);
    m_templates.clear();
    if (!root)
        return false;
    for (const auto& element : root->GetChildren())
        m_templates.push_back(ReadTemplate(*element));
    return true;
}

bool CFileNameParser::Save(const QString& path) const {
    CXmlNode root("FnP");
    for (const ParserTemplate& pattern : m_templates)
        WriteTemplate(*root.AddChild("Template"), pattern);
    return root.SaveFile(path);
}

void CFileNameParser::Match(const QString& name, CNameValueList& tags, Mode mode) const {
    const std::scoped_lock lock(g_TemplatesLock);
    if (m_templates.empty() || name.isEmpty() || (mode == Mode::IfActive && !m_templates.front().active))
        return;
    const ParserTemplate& pattern = m_templates.front();
    CNameCutter cutter(pattern, name);
    for (size_t index = 0; index < pattern.rules.size(); ++index) {
        const ParserRule& rule = pattern.rules[index];
        const QString part = cutter.Cut(index);
        if (mode == Mode::Preview) {
            tags.Add(rule.value, rule.IsSeparator() ? part : MakeValue(part, rule));
        } else if (!rule.IsSeparator()) {
            if (rule.value != ParserRule::kNone)
                tags.Set(rule.value, tags.GetValueOr(rule.value) + MakeValue(part, rule));
            if (cutter.GetRemaining() == 0) {
                if (pattern.strict && index + 1 < pattern.rules.size())
                    tags.RemoveAll();
                return;
            }
        }
    }
}

CFileNameParser::RuleSpan CFileNameParser::FindRuleSpan(const QString& sample, int rule, int templateIndex) const {
    const ParserTemplate& pattern = m_templates[templateIndex];
    CNameCutter cutter(pattern, sample);
    RuleSpan span;
    for (int index = 0; index <= rule && index < std::ssize(pattern.rules); ++index) {
        span.start = int(sample.size() - cutter.GetRemaining());
        span.end = span.start + int(cutter.Cut(index).size());
    }
    return span;
}

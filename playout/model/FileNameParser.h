#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class CNameValueList;

// One part of a clip's name, and what becomes of it.
struct ParserRule {
    static constexpr char kSeparator[] = "SEPARATOR"; // consumes one separator
    static constexpr char kNone[] = "None";           // cuts a part off and drops it

    // The digits of `extras`.
    enum Extra : char {
        kUnderscoresToBlanks = '0',
        kEscapesToBlanks = '1', // "%20"
        kUpperCase = '2',
        kCapitaliseWords = '3',
        kCapitaliseFirst = '4',
        kLowerCase = '5',
        kKeepLetters = '6',
        kKeepDigits = '7',
    };

    QString value;     // the tag that the part fills, kSeparator or kNone
    int32_t min = 0;   // shorter values are padded
    int32_t max = 0;   // the limit of a part of variable length; 0 for none
    int32_t total = 0; // a fixed length; 0 for a variable one
    QString padSymbol;
    QString extras = "67";
    QString append;

    bool IsSeparator() const { return value == kSeparator; }
    bool operator==(const ParserRule&) const = default;
};

struct ParserTemplate {
    QString name;
    bool active = false;         // the default parser applies it by itself
    bool strict = true;          // a name that runs out before the last rule yields nothing
    QString separators = "1234"; // '1' is "-", '2' is "_", '3' is "__" and '4' is "#"
    std::vector<ParserRule> rules;

    bool operator==(const ParserTemplate&) const = default;
};

// Cuts a clip's name into tagged values by the first of its templates. Load and Match may run on different threads;
// the templates are edited only in a parser that no other thread uses.
class CFileNameParser {
public:
    enum class Mode {
        IfActive, // as Always, but only with an active template
        Always,   // one pair for each tag; parts with the same tag are joined
        Preview,  // one pair for each rule, separators included
    };

    struct RuleSpan {
        int start = 0;
        int end = 0;
    };

    // A file that cannot be read leaves the parser without templates.
    bool Load(const QString& path);
    bool Save(const QString& path) const;

    void Match(const QString& name, CNameValueList& tags, Mode mode) const;
    // The characters of the sample from which a rule makes its value.
    RuleSpan FindRuleSpan(const QString& sample, int rule, int templateIndex) const;

    std::vector<ParserTemplate>& GetTemplates() { return m_templates; }
    const std::vector<ParserTemplate>& GetTemplates() const { return m_templates; }

private:
    std::vector<ParserTemplate> m_templates;
};

// The default parser, and the file that it is loaded from.
extern CFileNameParser g_FileNameParser;
extern QString g_FileNameParserPath;

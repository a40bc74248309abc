#include "common/foundation/IniDocument.h"

#include "common/foundation/Text.h"

namespace {

bool IsQuoted(const QString& value) {
    return value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\'');
}

bool EndsLine(QChar character) {
    return character == u'\r' || character == u'\n' || character.isNull();
}

QString AsOneLine(QString text) {
    std::replace_if(text.begin(), text.end(), EndsLine, u' ');
    return text;
}

// Reading trims a value and takes off one pair of quotes.
QString EncodeValue(const QString& value) {
    const QString text = AsOneLine(value);
    return text != text.trimmed() || IsQuoted(text) ? u'"' + text + u'"' : text;
}

QString DecodeValue(const QString& line) {
    const QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
    return IsQuoted(value) ? value.sliced(1).chopped(1) : value;
}

void AppendOnce(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive))
        names += name;
}

} // namespace

bool CIniDocument::Line::IsIn(const QString& sectionName) const {
    return EqualsNoCase(section, sectionName.trimmed());
}

bool CIniDocument::Line::IsEntry(const QString& sectionName, const QString& keyName) const {
    return kind == Kind::Entry && IsIn(sectionName) && EqualsNoCase(key, keyName.trimmed());
}

CIniDocument::Line CIniDocument::ParseLine(const QString& text, const QString& currentSection) {
    const QString content = text.trimmed();
    if (const qsizetype end = content.indexOf(u']'); content.startsWith(u'[') && end > 0)
        return {text, Kind::Header, content.mid(1, end - 1).trimmed()};
    if (const qsizetype equals = content.indexOf(u'='); !content.startsWith(u';') && equals > 0)
        return {text, Kind::Entry, currentSection, content.left(equals).trimmed()};
    return {text, Kind::Other, currentSection};
}

CIniDocument::CIniDocument(const QByteArray& content) {
    for (const QByteArrayView mark : {kUtf16Mark, kUtf8Mark}) {
        if (content.startsWith(mark))
            m_byteOrderMark = mark.toByteArray();
    }
    QStringList texts = DecodeText(content).remove(u'\r').split(u'\n');
    if (texts.back().isEmpty())
        texts.removeLast();
    for (const QString& text : texts)
        m_lines.push_back(ParseLine(text, m_lines.empty() ? QString() : m_lines.back().section));
}

QByteArray CIniDocument::GetContent() const {
    QString text;
    for (const Line& line : m_lines)
        text += line.text + "\r\n";
    return m_byteOrderMark + (m_byteOrderMark == kUtf16Mark ? ToUtf16Le(text) : ToSystemCodePage(text));
}

std::optional<QString> CIniDocument::Find(const QString& section, const QString& key) const {
    const auto found = std::ranges::find_if(m_lines, [&](const Line& line) { return line.IsEntry(section, key); });
    return found == m_lines.end() ? std::nullopt : std::optional(DecodeValue(found->text));
}

QStringList CIniDocument::GetSections() const {
    QStringList sections;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Header)
            AppendOnce(sections, line.section);
    }
    return sections;
}

QStringList CIniDocument::GetKeys(const QString& section) const {
    QStringList keys;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Entry && line.IsIn(section))
            AppendOnce(keys, line.key);
    }
    return keys;
}

bool CIniDocument::Set(const QString& section, const QString& key, const QString& value) {
    const Line header = ParseLine(u'[' + AsOneLine(section).trimmed() + u']', {});
    const Line entry = ParseLine(AsOneLine(key).trimmed() + u'=' + EncodeValue(value), header.section);
    if (header.section.isEmpty() || !entry.IsEntry(section, key))
        return false;

    const auto existing = std::ranges::find_if(m_lines, [&](const Line& line) { return line.IsEntry(section, key); });
    if (existing != m_lines.end()) {
        if (DecodeValue(existing->text) != value)
            existing->text = existing->key + u'=' + EncodeValue(value);
        return true;
    }
    const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(),
                                   [&](const Line& line) { return line.kind != Kind::Other && line.IsIn(section); });
    if (last == m_lines.rend())
        m_lines.insert(m_lines.end(), {header, entry});
    else
        m_lines.insert(last.base(), entry);
    return true;
}

void CIniDocument::DeleteKey(const QString& section, const QString& key) {
    std::erase_if(m_lines, [&](const Line& line) { return line.IsEntry(section, key); });
}

void CIniDocument::DeleteSection(const QString& section) {
    // Comments stay: the last ones usually introduce the next section.
    std::erase_if(m_lines, [&](const Line& line) { return line.kind != Kind::Other && line.IsIn(section); });
}

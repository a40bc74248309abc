#include "common/foundation/IniDocument.h"

#include "common/foundation/Text.h"

#include <QtEndian>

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
    QByteArrayView body = content;
    if (content.startsWith(kUtf16Mark)) {
        m_encoding = Encoding::Utf16;
        m_byteOrderMark = kUtf16Mark.toByteArray();
    } else if (content.startsWith(kUtf8Mark)) {
        m_encoding = Encoding::Utf8;
        m_byteOrderMark = kUtf8Mark.toByteArray();
    }
    body = body.sliced(m_byteOrderMark.size());
    m_windows1252 = m_encoding == Encoding::SystemCodePage && !body.isValidUtf8();

    // Lines end at LF, which in UTF-16 is a whole code unit.
    const qsizetype unit = m_encoding == Encoding::Utf16 ? 2 : 1;
    qsizetype start = 0;
    for (qsizetype at = 0; at + unit <= body.size(); at += unit) {
        if (body[at] == '\n' && (unit == 1 || body[at + 1] == 0)) {
            ReadLine(body.sliced(start, at - start));
            start = at + unit;
        }
    }
    if (start < body.size())
        ReadLine(body.sliced(start));
}

void CIniDocument::ReadLine(QByteArrayView bytes) {
    const qsizetype unit = m_encoding == Encoding::Utf16 ? 2 : 1;
    if (bytes.size() >= unit && bytes[bytes.size() - unit] == '\r' && (unit == 1 || bytes.back() == 0))
        bytes.chop(unit);

    // What follows the last NUL is read; a cut-off UTF-16 unit cannot be.
    qsizetype readable = bytes.size() % unit == 0 ? 0 : bytes.size();
    for (qsizetype at = 0; at + unit <= bytes.size() && readable < bytes.size(); at += unit) {
        if (bytes[at] == 0 && (unit == 1 || bytes[at + 1] == 0))
            readable = at + unit;
    }
    QByteArrayView rest = bytes.sliced(readable);
    QString text;
    switch (m_encoding) {
    case Encoding::Utf16:
        text.resize(rest.size() / 2);
        qFromLittleEndian<char16_t>(rest.data(), text.size(), text.data());
        break;
    case Encoding::Utf8:
        if (rest.isValidUtf8())
            text = QString::fromUtf8(rest);
        else
            readable = bytes.size();
        break;
    case Encoding::SystemCodePage:
        text = m_windows1252 ? FromWindows1252(rest) : QString::fromUtf8(rest);
        break;
    }
    const QString section = m_lines.empty() ? QString() : m_lines.back().section;
    Line line = ParseLine(readable == bytes.size() ? QString() : text, section);
    line.damaged = bytes.first(readable).toByteArray();
    m_lines.push_back(std::move(line));
}

QByteArray CIniDocument::Encode(const QString& text) const {
    return m_encoding == Encoding::Utf16 ? ToUtf16Le(text) : m_encoding == Encoding::Utf8 ? text.toUtf8()
                                                                                           : ToSystemCodePage(text);
}

QByteArray CIniDocument::GetContent() const {
    QByteArray content = m_byteOrderMark;
    for (const Line& line : m_lines)
        content += line.damaged + Encode(line.text + "\r\n");
    return content;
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

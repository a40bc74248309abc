#include "common/foundation/XmlText.h"

#include "common/foundation/Text.h"

#include <QRegularExpression>

namespace {

constexpr QStringView kCDataStart = u"<![CDATA[";
constexpr QStringView kCDataEnd = u"]]>";

constexpr std::pair<char16_t, QStringView> kEntities[] = {
    {u'&', u"amp"}, {u'<', u"lt"}, {u'>', u"gt"}, {u'"', u"quot"}, {u'\'', u"apos"},
};

bool IsForbiddenControl(QChar character) {
    return character < u' ' && !QStringView(u"\t\r\n").contains(character);
}

// The text that "&name;" stands for; empty when it is no reference that we know.
QString ResolveReference(QStringView name) {
    for (const auto& [character, entity] : kEntities) {
        if (name == entity)
            return QChar(character);
    }
    if (!name.startsWith(u'#'))
        return {};
    const bool hex = name.startsWith(u"#x", Qt::CaseInsensitive);
    const char32_t code = name.sliced(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
    if (code == 0 || code > QChar::LastValidCodePoint)
        return {};
    return QStringView(QChar::fromUcs4(code)).toString();
}

} // namespace

QString EscapeXml(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        const auto* entity =
            std::ranges::find(kEntities, character.unicode(), &std::pair<char16_t, QStringView>::first);
        if (entity != std::end(kEntities))
            result.append(u'&').append(entity->second).append(u';');
        else if (character >= u' ')
            result += character;
        else if (!character.isNull())
            result += "&#" + QString::number(character.unicode()) + u';';
    }
    return result;
}

QString UnescapeXml(const QString& text) {
    constexpr qsizetype kMaxReferenceLength = 16;
    QString result;
    QStringView rest = text;
    for (qsizetype start; (start = rest.indexOf(u'&')) >= 0;) {
        result += rest.first(start);
        rest = rest.sliced(start + 1);
        const qsizetype end = rest.left(kMaxReferenceLength).indexOf(u';');
        const QString resolved = end > 0 ? ResolveReference(rest.first(end)) : QString();
        if (resolved.isEmpty()) {
            result += u'&';
        } else {
            result += resolved;
            rest = rest.sliced(end + 1);
        }
    }
    return result += rest;
}

QString MakeCData(const QString& text) {
    return "<![CDATA[" + QString(text).replace("]]>", "]]]]><![CDATA[>") + "]]>";
}

bool IsCData(const QString& text) {
    QStringView rest = text;
    do {
        const qsizetype end = rest.startsWith(kCDataStart) ? rest.indexOf(kCDataEnd, kCDataStart.size()) : -1;
        if (end < 0)
            return false;
        rest = rest.sliced(end + kCDataEnd.size());
    } while (!rest.isEmpty());
    return std::ranges::none_of(text, IsForbiddenControl);
}

QString GetXmlDeclEncoding(const QString& xml) {
    static const QRegularExpression declaration(R"(^\x{FEFF}?\s*<\?xml[^>]*?\sencoding\s*=\s*["']([^"'>]*)["'])");
    return declaration.match(xml).captured(1);
}

QString DecodeXml(QByteArrayView bytes) {
    constexpr qsizetype kMaxDeclarationSize = 256;
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), kMaxDeclarationSize)));
    if (!EqualsNoCase(GetXmlDeclEncoding(head), "utf-8"))
        return DecodeText(bytes);
    return QString::fromUtf8(bytes).section(QChar::Null, 0, 0);
}

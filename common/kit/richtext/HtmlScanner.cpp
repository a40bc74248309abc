#include "common/kit/richtext/HtmlScanner.h"

#include "common/foundation/NumberText.h"

namespace {

constexpr int kMaxCount = 1000;

constexpr std::pair<QStringView, QStringView> kEntities[] = {
    {u"&amp;", u"&"},        {u"&bull;", u"\u2022"},   {u"&copy;", u"\u00A9"}, {u"&euro;", u"\u20AC"},
    {u"&gt;", u">"},         {u"&iquest;", u"\u00BF"}, {u"&lt;", u"<<"},       {u"&nbsp;", u" "},
    {u"&para;", u"\u00B6"},  {u"&pound;", u"\u00A3"},  {u"&quot;", u"\""},     {u"&reg;", u"\u00AE"},
    {u"&trade;", u"\u2122"},
};

// Takes pieces off the front of a text.
class CReader {
public:
    explicit CReader(QStringView text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.isEmpty(); }
    QStringView GetRest() const { return m_rest; }

    bool Accept(QStringView prefix) {
        if (!m_rest.startsWith(prefix))
            return false;
        m_rest = m_rest.sliced(prefix.size());
        return true;
    }

    QString Until(QStringView stops) {
        return While([stops](QChar c) { return !stops.contains(c); }).toString();
    }

    // Also takes the closing character.
    QString Through(QStringView closing) {
        QString taken = Until(closing);
        Accept(closing);
        return taken;
    }

    QChar Next() {
        const QChar next = m_rest.front();
        m_rest = m_rest.sliced(1);
        return next;
    }

    void Skip(QStringView characters) {
        While([characters](QChar c) { return characters.contains(c); });
    }

    // False when no name is left.
    bool SkipToName() {
        While([](QChar c) { return !c.isLetterOrNumber() && c != '.'; });
        return !AtEnd();
    }

private:
    QStringView While(const auto& belongs) {
        const QStringView taken(m_rest.begin(), std::ranges::find_if_not(m_rest, belongs));
        m_rest = m_rest.sliced(taken.size());
        return taken;
    }

    QStringView m_rest;
};

// In one pass, so that what an entity stands for is never read as another.
QString Prepare(const QString& markup, bool lineFeedMode) {
    QString prepared;
    for (CReader reader(markup); !reader.AtEnd();) {
        const auto entity = std::ranges::find_if(kEntities, [&](const auto& e) { return reader.Accept(e.first); });
        if (entity != std::end(kEntities))
            prepared += entity->second;
        else if (const QChar c = reader.Next(); c != '\n' && c != '\t' && c != '\r')
            prepared += c;
        else if (lineFeedMode && c != '\r')
            prepared += c == '\n' ? "<br>" : "<t>";
    }
    return prepared;
}

QString ReadAttributeValue(CReader& reader) {
    reader.Skip(u" ");
    if (!reader.Accept(u"="))
        return {};
    reader.Skip(u" =");
    for (const QStringView quote : {u"\"", u"'"})
        if (reader.Accept(quote))
            return reader.Through(quote);
    return reader.Until(u" ");
}

HtmlToken ReadTag(const QString& inside) {
    CReader reader(inside);
    HtmlToken tag;
    tag.kind = reader.Accept(u"/") ? HtmlToken::Kind::Closing : HtmlToken::Kind::Opening;
    tag.text = reader.Until(u" =");
    if (const QString count = ReadAttributeValue(reader); !count.isEmpty())
        tag.count = std::clamp(ParseInt(count), 1, kMaxCount);
    while (reader.SkipToName()) {
        QString name = reader.Until(u" =");
        tag.attributes.push_back({std::move(name), ReadAttributeValue(reader)});
    }
    return tag;
}

} // namespace

std::vector<HtmlToken> ScanMarkup(const QString& markup, bool lineFeedMode) {
    std::vector<HtmlToken> tokens;
    const auto addText = [&tokens](const QString& text) {
        if (tokens.empty() || tokens.back().kind != HtmlToken::Kind::Text)
            tokens.emplace_back();
        tokens.back().text += text;
    };

    const QString prepared = Prepare(markup, lineFeedMode);
    const qsizetype afterLastTag = prepared.size() - prepared.lastIndexOf('>') - 1;
    for (CReader reader(prepared); !reader.AtEnd();) {
        if (!reader.Accept(u"<"))
            addText(reader.Until(u"<"));
        else if (reader.AtEnd() || reader.Accept(u"<"))
            addText("<");
        else if (reader.GetRest().size() > afterLastTag)
            tokens.push_back(ReadTag(reader.Through(u">")));
    }
    return tokens;
}

HtmlProperties ScanStyleSheet(const QString& sheet) {
    HtmlProperties rules;
    for (CReader reader(sheet); reader.SkipToName();) {
        const QString selector = reader.Until(u" {");
        reader.Through(u"{");
        const QString declarations = reader.Until(u"}");
        if (reader.Accept(u"}") && !declarations.isEmpty())
            rules.push_back({selector, declarations});
    }
    return rules;
}

HtmlProperties ScanDeclarations(const QString& declarations) {
    HtmlProperties properties;
    for (CReader reader(declarations); reader.SkipToName();) {
        HtmlProperty& property = properties.emplace_back();
        property.name = reader.Until(u" :");
        reader.Skip(u" ");
        if (!reader.Accept(u":"))
            continue;
        reader.Skip(u" ;");
        property.value = reader.Accept(u"\"") ? reader.Through(u"\"") : reader.Until(u";");
    }
    return properties;
}

QString EscapeMarkup(const QString& text) {
    return QString(text).replace("&", "&amp;").replace("<", "<<");
}

#pragma once

#include <QString>
#include <vector>

// An attribute of a tag, or a declaration of a style rule.
struct HtmlProperty {
    QString name;
    QString value;
};
using HtmlProperties = std::vector<HtmlProperty>;

// A run of text, or a tag.
struct HtmlToken {
    enum class Kind { Text, Opening, Closing };

    Kind kind = Kind::Text;
    QString text; // of a tag, its name
    HtmlProperties attributes;
    int count = 1; // as in <br=3>

    bool Opens(QStringView name) const { return kind == Kind::Opening && text == name; }
    bool Closes(QStringView name) const { return kind == Kind::Closing && text == name; }
};

// Any text is valid markup. In line-feed mode line feeds and tabs become the tags "br" and "t"; otherwise they go.
std::vector<HtmlToken> ScanMarkup(const QString& markup, bool lineFeedMode);

// The rules of a style sheet: each one's selector and the text between its braces.
HtmlProperties ScanStyleSheet(const QString& sheet);
HtmlProperties ScanDeclarations(const QString& declarations);

// Markup that shows a plain text, such as a path, exactly as it is.
QString EscapeMarkup(const QString& text);

#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces & < > " ' and control characters, line breaks included, by references.
QString EscapeXml(const QString& text);
// Resolves the five named references and numeric ones; anything else stays as it is written.
QString UnescapeXml(const QString& text);

// Wraps any text in CDATA sections, splitting them where it holds "]]>".
QString MakeCData(const QString& text);
// Whether the text is one or more complete, well-formed CDATA sections and nothing else.
bool IsCData(const QString& text);

// The "encoding" of the declaration at the start of the text; empty when there is none.
QString GetXmlDeclEncoding(const QString& xml);
// As DecodeText, but a document that declares UTF-8 is read as UTF-8 even when some of its bytes are damaged.
QString DecodeXml(QByteArrayView bytes);

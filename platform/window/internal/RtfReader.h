#pragma once

#include <QByteArray>

class QTextDocument;

// Appends rich text to a document. False when the bytes are not RTF. Unknown control words are passed over.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);

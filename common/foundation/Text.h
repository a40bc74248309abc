#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

inline bool EqualsNoCase(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The order in which people expect texts: by the user's locale, without regard to case. -1, 0 or 1.
int CollateNoCase(const QString& a, const QString& b);
// The same with each run of digits compared as a number, so that "take2" comes before "take10".
int CollateNatural(const QString& a, const QString& b);

// What fits a field of `capacity` characters, its terminator included. A surrogate pair is never cut in two.
[[nodiscard]] QString WcsLcpy(const QString& text, qsizetype capacity);

// Empty parts are kept, so an empty text is one empty part.
QStringList SplitAtChar(const QString& text, QChar separator);

// The system code page is written as UTF-8, and read as UTF-8 when the bytes are valid, else as Windows-1252.
QByteArray ToSystemCodePage(const QString& text);
QString FromSystemCodePage(QByteArrayView bytes);

// For formats that name Windows-1252; a character it lacks becomes '?'.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(QByteArrayView bytes);

// Without byte-order mark or terminator.
QByteArray ToUtf16Le(const QString& text);
// Up to the first NUL character or the last whole one.
QString FromUtf16Le(QByteArrayView bytes);

// The byte-order marks of UTF-16LE and UTF-8.
constexpr QByteArrayView kUtf16Mark = "\xFF\xFE";
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";

// UTF-16LE or UTF-8 by the byte-order mark, else the system code page; up to the first NUL character.
QString DecodeText(QByteArrayView bytes);
// The same, but nothing for bytes that are no whole text: UTF-16 whose last character is cut off.
std::optional<QString> DecodeWholeText(QByteArrayView bytes);
// Reads a whole file with DecodeWholeText. False, with an empty text, when it cannot be read or decoded.
bool ReadTextFile(const QString& path, QString& text);
// The start of the text that ReadTextFile gives: the text of about the file's first `limit` bytes, or all of it when
// the file is no longer; `whole` tells which. Of a file without a byte-order mark the rest is read too, piece by piece
// and kept nowhere, to learn whether it is UTF-8 throughout. Nothing where ReadTextFile fails.
std::optional<QString> ReadTextFileStart(const QString& path, qsizetype limit, bool& whole);
// Replaces the file, atomically, by the byte-order mark FF FE and the text in UTF-16LE.
[[nodiscard]] bool WriteUtf16File(const QString& path, const QString& text);

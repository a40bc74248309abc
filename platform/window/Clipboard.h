#pragma once

#include "platform/window/Bitmap.h"

#include <QByteArray>
#include <QStringList>
#include <map>
#include <optional>

// What the clipboard or a drag carries: any of a text, a list of files, and blocks under format names of our own
// ("KTZ_Data"). It may come from any program, so check what is in it.
struct CDataObject {
    std::optional<QString> text;
    QStringList files;
    std::map<QString, QByteArray> formats;
    CBitmap picture; // offered to other programs; never read back

    bool Has(const QString& format) const { return formats.contains(format); }
    // Empty when the format is missing.
    QByteArray Get(const QString& format) const { return Has(format) ? formats.at(format) : QByteArray(); }
};

// Window thread only. Each Put replaces all that the clipboard held.
void PutClipboard(const CDataObject& data);
void PutClipboardText(const QString& text);
void PutClipboardData(const QByteArray& data, const QString& format);

// Empty when the clipboard holds no such thing.
QString GetClipboardText();
QByteArray GetClipboardData(const QString& format);
bool IsClipboardFormatAvailable(const QString& format);

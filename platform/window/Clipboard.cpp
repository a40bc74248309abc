#include "platform/window/Clipboard.h"

#include "platform/window/internal/Native.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr QLatin1String kOwnTypePrefix("application/x-castora-");

const QMimeData* GetClipboardMime() {
    return QGuiApplication::clipboard()->mimeData();
}

} // namespace

QMimeData* ToMimeData(const CDataObject& data) {
    auto* const mime = new QMimeData;
    if (data.text)
        mime->setText(*data.text);
    QList<QUrl> urls;
    for (const QString& file : data.files)
        urls.append(QUrl::fromLocalFile(file));
    if (!urls.isEmpty())
        mime->setUrls(urls);
    for (const auto& [format, bytes] : data.formats)
        mime->setData(kOwnTypePrefix + format, bytes);
    if (!data.picture.IsNull())
        mime->setImageData(data.picture.GetNative().image);
    return mime;
}

CDataObject FromMimeData(const QMimeData* mime) {
    CDataObject data;
    if (!mime)
        return data;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            data.files.append(url.toLocalFile());
    }
    for (const QString& type : mime->formats()) {
        if (type == "text/plain")
            data.text = mime->text();
        else if (type.startsWith(kOwnTypePrefix))
            data.formats[type.mid(kOwnTypePrefix.size())] = mime->data(type);
    }
    return data;
}

void PutClipboard(const CDataObject& data) {
    QGuiApplication::clipboard()->setMimeData(ToMimeData(data));
}

void PutClipboardText(const QString& text) {
    PutClipboard({.text = text});
}

void PutClipboardData(const QByteArray& data, const QString& format) {
    PutClipboard({.formats = {{format, data}}});
}

QString GetClipboardText() {
    return QGuiApplication::clipboard()->text();
}

QByteArray GetClipboardData(const QString& format) {
    const QMimeData* mime = GetClipboardMime();
    return mime ? mime->data(kOwnTypePrefix + format) : QByteArray();
}

bool IsClipboardFormatAvailable(const QString& format) {
    const QMimeData* mime = GetClipboardMime();
    return mime && mime->hasFormat(kOwnTypePrefix + format);
}

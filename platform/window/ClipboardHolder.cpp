#include "platform/window/ClipboardHolder.h"

#include "platform/system/Descriptor.h"
#include "platform/system/Path.h"
#include "platform/window/Application.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtEndian>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

// The holder's standard input is a socket. The content arrives there as records of a MIME type and its bytes, each
// a u32 length (little-endian) and that many bytes, and one byte goes back as the receipt.

namespace {

constexpr char kHolderArgument[] = "--hold-clipboard";
constexpr int kReceiptTimeoutMs = 30000;
constexpr QLatin1String kPictureType("image/png");

// In a process group of its own and without our output streams, so that nobody who waits for us waits for it.
bool SpawnHolder(const CDescriptor& input) {
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, input.Get(), STDIN_FILENO);
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&streams, output, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&streams, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    QByteArray program = QFile::encodeName(GetProgramPath());
    QByteArray argument = kHolderArgument;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    const bool started = posix_spawn(nullptr, argv[0], &streams, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&streams);
    return started;
}

bool SendAll(int socket, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t sent = TEMP_FAILURE_RETRY(send(socket, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL));
        if (sent <= 0)
            return false;
        bytes = bytes.sliced(sent);
    }
    return true;
}

bool OwnsClipboard() {
    return QGuiApplication::clipboard()->ownsClipboard();
}

void AppendRecord(QByteArray& content, QByteArrayView bytes) {
    const uint32_t size = qToLittleEndian(uint32_t(bytes.size()));
    content.append(reinterpret_cast<const char*>(&size), sizeof size).append(bytes);
}

QByteArray Pack(const QMimeData& mime) {
    QByteArray content;
    for (const QString& type : mime.formats()) {
        // A picture is held as a value, not as bytes; it goes as PNG.
        if (type.startsWith("application/x-qt-image"))
            continue;
        AppendRecord(content, type.toUtf8());
        AppendRecord(content, mime.data(type));
    }
    if (mime.hasImage()) {
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && qvariant_cast<QImage>(mime.imageData()).save(&buffer, "PNG")) {
            AppendRecord(content, QByteArray(kPictureType.data(), kPictureType.size()));
            AppendRecord(content, png);
        }
    }
    return content;
}

// Null when the records do not fill the content exactly.
std::unique_ptr<QMimeData> Unpack(QByteArrayView content) {
    auto mime = std::make_unique<QMimeData>();
    const auto take = [&content](QByteArrayView& record) {
        uint32_t size = 0;
        if (content.size() < qsizetype(sizeof size))
            return false;
        size = qFromLittleEndian<uint32_t>(content.data());
        content = content.sliced(sizeof size);
        if (size > uint64_t(content.size()))
            return false;
        record = content.first(size);
        content = content.sliced(size);
        return true;
    };
    while (!content.isEmpty()) {
        QByteArrayView type;
        QByteArrayView bytes;
        if (!take(type) || !take(bytes))
            return nullptr;
        if (type == kPictureType)
            mime->setImageData(QImage::fromData(bytes, "PNG"));
        else
            mime->setData(QString::fromUtf8(type), bytes.toByteArray());
    }
    return mime;
}

bool Leave(const QByteArray& content) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const CDescriptor holder(ends[0]);
    if (!SpawnHolder(CDescriptor(ends[1])) || !SendAll(holder.Get(), content))
        return false;
    shutdown(holder.Get(), SHUT_WR);
    char receipt = 0;
    return WaitForDescriptor(holder, Readiness::Read, kReceiptTimeoutMs) && read(holder.Get(), &receipt, 1) == 1;
}

} // namespace

bool LeaveClipboardText(const QString& text) {
    QMimeData mime;
    mime.setText(text);
    return Leave(Pack(mime));
}

bool HandOnClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return !OwnsClipboard() || !mime || mime->formats().isEmpty() || Leave(Pack(*mime));
}

bool IsClipboardHolder(int argc, char** argv) {
    return argc == 2 && std::string_view(argv[1]) == kHolderArgument;
}

int RunClipboardHolder(int argc, char** argv) {
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly))
        return EXIT_FAILURE;
    std::unique_ptr<QMimeData> content = Unpack(input.readAll());
    if (!content)
        return EXIT_FAILURE;

    const CWindowSystem windows(argc, argv);
    QGuiApplication::clipboard()->setMimeData(content.release());
    if (!OwnsClipboard())
        return EXIT_FAILURE;
    SendAll(STDIN_FILENO, "+");
    RunMessageLoop(OwnsClipboard);
    return EXIT_SUCCESS;
}

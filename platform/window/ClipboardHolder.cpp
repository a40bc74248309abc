#include "platform/window/ClipboardHolder.h"

#include "platform/system/Descriptor.h"
#include "platform/system/Path.h"
#include "platform/window/Application.h"
#include "platform/window/Clipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

// The holder's standard input is a socket: the text arrives there in UTF-8, and one byte goes back as the receipt.

namespace {

constexpr char kHolderArgument[] = "--hold-clipboard";
constexpr int kReceiptTimeoutMs = 30000;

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

} // namespace

bool LeaveClipboardText(const QString& text) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const CDescriptor holder(ends[0]);
    if (!SpawnHolder(CDescriptor(ends[1])) || !SendAll(holder.Get(), text.toUtf8()))
        return false;
    shutdown(holder.Get(), SHUT_WR);
    char receipt = 0;
    return WaitForDescriptor(holder, Readiness::Read, kReceiptTimeoutMs) && read(holder.Get(), &receipt, 1) == 1;
}

bool IsClipboardHolder(int argc, char** argv) {
    return argc == 2 && std::string_view(argv[1]) == kHolderArgument;
}

int RunClipboardHolder(int argc, char** argv) {
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly))
        return EXIT_FAILURE;
    const QString text = QString::fromUtf8(input.readAll());

    const CWindowSystem windows(argc, argv);
    PutClipboardText(text);
    if (!OwnsClipboard())
        return EXIT_FAILURE;
    SendAll(STDIN_FILENO, "+");
    RunMessageLoop(OwnsClipboard);
    return EXIT_SUCCESS;
}

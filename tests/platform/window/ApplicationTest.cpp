#include "tests/support/TestSupport.h"
#include "tests/support/window/WindowTest.h"

#include <QStandardPaths>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the process writes to its standard error while `action` runs.
QByteArray ErrorsOf(const std::function<void()>& action) {
    const CScratchFolder folder;
    const QString path = folder.Path("errors");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(path.toUtf8().constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return ContentOf(path);
}

} // namespace

TEST_F(WindowTest, QtsWarningOfAMissingXdgRuntimeDirIsKeptFromTheUserAndOthersAreNot) {
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray errors = ErrorsOf([] {
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qWarning("A warning of another kind");
    });
    if (!kept.isEmpty())
        qputenv("XDG_RUNTIME_DIR", kept);
    EXPECT_FALSE(errors.contains("XDG_RUNTIME_DIR")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("A warning of another kind")) << errors.toStdString();
}

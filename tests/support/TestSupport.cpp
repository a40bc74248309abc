#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

QString CScratchFolder::Write(const QString& name, const QByteArray& content) const {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
    return path;
}

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Not through QProcess: after its clone call the thread sanitizer takes the parent for the child and sees no locks.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    const CScratchFolder folder;
    const QString streams[] = {folder.Write("input", input), folder.Write("output", {}), folder.Write("errors", {})};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int descriptor = 0; descriptor < std::ssize(streams); ++descriptor)
        posix_spawn_file_actions_addopen(&actions, descriptor, streams[descriptor].toUtf8().constData(), O_RDWR, 0);

    QByteArrayList words = {program.toUtf8()};
    for (const QString& argument : arguments)
        words << argument.toUtf8();
    std::vector<char*> pointers(words.size() + 1);
    std::ranges::transform(words, pointers.begin(), [](QByteArray& word) { return word.data(); });

    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return {.errors = std::strerror(error)};
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ContentOf(streams[1]), ContentOf(streams[2])};
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int CountThreads(const QString& name) {
    int count = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        count += comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8();
    }
    return count;
}

bool WaitTimingTheWindowThread(const std::function<bool()>& done, std::chrono::steady_clock::duration& longestHold) {
    auto last = std::chrono::steady_clock::now();
    longestHold = {};
    return WaitUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        longestHold = std::max(longestHold, now - std::exchange(last, now));
        return done();
    });
}

void EnsureEventLoop() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never deleted: globals of the code under test may outlive main().
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

namespace {

double GetProcessSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace

// The loop waits only while nothing is ready.
double MeasureEventLoopLoad(std::chrono::milliseconds time) {
    QTimer wake;
    wake.start(std::chrono::milliseconds(10));
    const auto wall = std::chrono::steady_clock::now();
    const double processor = GetProcessSeconds();
    for (const QDeadlineTimer deadline(time); !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - wall;
    return (GetProcessSeconds() - processor) / elapsed.count();
}

// A new descriptor takes the lowest free number, which the lowered limit then forbids.
CDescriptorShortage::CDescriptorShortage() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    m_soft = limit.rlim_cur;
    m_hard = limit.rlim_max;
    const int lowestFree = dup(0);
    close(lowestFree);
    const rlimit shortage{rlim_t(lowestFree), limit.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &shortage), 0);
}

CDescriptorShortage::~CDescriptorShortage() {
    const rlimit limit{rlim_t(m_soft), rlim_t(m_hard)};
    setrlimit(RLIMIT_NOFILE, &limit);
}

#include "platform/system/ChildProcess.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// vfork, because fork would copy the page tables of every frame pool and stall the threads that are on air. The
// child reports a failed exec through a pipe that the exec closes; reading it to its end also holds the starting
// thread until the child has tied its life to that thread, wherever vfork is carried out as a fork.
pid_t Spawn(char* const* argv) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = getpid();
    const pid_t child = vfork();
    if (child == 0) {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent)
            execv(argv[0], argv);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    const ssize_t got = child > 0 ? TEMP_FAILURE_RETRY(read(report[0], &error, sizeof error)) : 0;
    close(report[0]);
    if (got > 0) {
        TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
        return -1;
    }
    return child;
}

} // namespace

bool CChildProcess::Start(const QString& program, const QStringList& arguments) {
    Kill();
    const QString path = program.contains('/') ? program : QStandardPaths::findExecutable(program);
    std::vector<QByteArray> words{QFile::encodeName(path)};
    if (access(words.front().constData(), X_OK) != 0)
        return false;
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    m_id = std::max(Spawn(argv.data()), 0);
    m_running = m_id != 0;
    return m_running;
}

bool CChildProcess::IsRunning() {
    m_running = m_running && waitpid(m_id, nullptr, WNOHANG) == 0;
    return m_running;
}

void CChildProcess::Kill() {
    if (!std::exchange(m_running, false))
        return;
    kill(m_id, SIGKILL);
    TEMP_FAILURE_RETRY(waitpid(m_id, nullptr, 0));
}

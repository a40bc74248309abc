#include "platform/system/FolderLock.h"

#include "platform/system/Clock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>

CFolderLock::CFolderLock(const QString& folder)
    : m_folder(open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    constexpr double kMaxWaitSeconds = 5;
    const CStopwatch waited;
    while (flock(m_folder.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK &&
           waited.GetElapsed() < kMaxWaitSeconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

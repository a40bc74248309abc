#include "platform/system/Descriptor.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

CDescriptor::~CDescriptor() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

int RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    return GetDescriptorLimit();
}

int GetDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return int(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

bool WaitForDescriptor(const CDescriptor& descriptor, Readiness readiness, int timeoutMs) {
    if (!descriptor)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    pollfd request{descriptor.Get(), short(readiness == Readiness::Read ? POLLIN : POLLOUT), 0};
    int result = 0;
    do {
        result = poll(&request, 1, int(deadline.remainingTime()));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

CDescriptorWatch::CDescriptorWatch(const CDescriptor& descriptor, Readiness readiness, std::function<void()> handler)
    : m_notifier(std::make_unique<QSocketNotifier>(
          descriptor.Get(), readiness == Readiness::Read ? QSocketNotifier::Read : QSocketNotifier::Write)) {
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), std::move(handler));
}

CDescriptorWatch::~CDescriptorWatch() = default;

void CDescriptorWatch::SetEnabled(bool enabled) {
    m_notifier->setEnabled(enabled);
}

void CDescriptorWatch::EnableFromAnyThread() {
    QMetaObject::invokeMethod(
        m_notifier.get(), [this] { SetEnabled(true); }, Qt::QueuedConnection);
}

#include "platform/system/SharedWord.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

void WaitOnSharedWord(const std::atomic<uint32_t>& word, uint32_t value, int timeoutMs) {
    const timespec timeout = {timeoutMs / 1000, timeoutMs % 1000 * 1'000'000L};
    syscall(SYS_futex, &word, FUTEX_WAIT, value, &timeout, nullptr, 0);
}

void WakeSharedWord(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, &word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

#include "platform/system/Clock.h"

namespace {

template <class Clock>
RefTime ReadClock() {
    using Units = std::chrono::duration<RefTime, std::ratio<1, kRefTimePerSecond>>;
    return std::chrono::duration_cast<Units>(Clock::now().time_since_epoch()).count();
}

} // namespace

RefTime GetMonotonicTime() {
    return ReadClock<std::chrono::steady_clock>();
}

int64_t GetTickMs() {
    return GetMonotonicTime() / kRefTimePerMs;
}

int64_t GetLocalTimeMs() {
    return DateTimeToLocalMs(QDateTime::currentDateTime());
}

int64_t DateTimeToLocalMs(const QDateTime& dateTime) {
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch() + kMsFrom1601To1970;
}

QDateTime LocalMsToDateTime(int64_t localMs) {
    return QDateTime::fromMSecsSinceEpoch(std::max<int64_t>(localMs, 0) - kMsFrom1601To1970, Qt::UTC);
}

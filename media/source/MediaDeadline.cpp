#include "media/source/MediaDeadline.h"

#include "media/core/Ffmpeg.h"

namespace {

thread_local const CMediaDeadline* t_Deadline = nullptr;

int IsPastDeadline(void*) {
    return t_Deadline && t_Deadline->HasPassed();
}

} // namespace

CMediaDeadline::CMediaDeadline(std::chrono::milliseconds allowed)
    : m_deadline(std::chrono::steady_clock::now() + allowed), m_outer(t_Deadline) {
    t_Deadline = this;
}

CMediaDeadline::~CMediaDeadline() {
    t_Deadline = m_outer;
}

bool CMediaDeadline::HasPassed() const {
    return std::chrono::steady_clock::now() >= m_deadline;
}

AVIOInterruptCB GetMediaInterrupt() {
    return {IsPastDeadline, nullptr};
}

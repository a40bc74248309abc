#include "media/input/FrameSynchronizer.h"

#include <algorithm>

namespace {

constexpr int kMostSamples = kAudioSampleRate / 4;
// Half full, so that neither side's unevenness costs a frame.
constexpr int kStartSamples = kMostSamples / 2;
// Frames of 1601 and 1602 samples put the two sides out of step by less than this.
constexpr int kCadenceSlack = 16;

} // namespace

void CFrameSynchronizer::Push(const LiveFramePtr& frame) {
    const std::lock_guard lock(m_mutex);
    m_frames.push_back(frame);
    m_samples += frame->GetSampleCount();
    m_newest = frame;
    m_repeats = 0;
    DropBeyond(kMostSamples);
}

SyncedPicture CFrameSynchronizer::Peek() const {
    const std::lock_guard lock(m_mutex);
    return {m_newest ? m_newest->picture : CXAVFrame()};
}

SyncedPicture CFrameSynchronizer::Take(std::span<int16_t> sound) {
    const std::lock_guard lock(m_mutex);
    if (!m_newest || sound.empty())
        return {};
    if (!std::exchange(m_hasStarted, true))
        DropBeyond(kStartSamples);
    const int wanted = static_cast<int>(sound.size() / kAudioChannels);
    const auto isShort = [&] { return m_samples - m_taken < std::max(wanted - kCadenceSlack, wanted / 2 + 1); };
    if (isShort())
        SnapToFrame();
    while (isShort())
        RepeatNewest();

    const SyncedPicture picture = GetPictureFor(wanted);
    CopySound(sound);
    return picture;
}

void CFrameSynchronizer::CopySound(std::span<int16_t> sound) {
    size_t filled = 0;
    while (filled < sound.size() && !m_frames.empty()) {
        const auto rest = std::span(m_frames.front()->sound).subspan(m_taken * kAudioChannels);
        const size_t count = std::min(rest.size(), sound.size() - filled);
        std::copy_n(rest.begin(), count, &sound[filled]);
        filled += count;
        m_taken += static_cast<int>(count / kAudioChannels);
        if (count == rest.size())
            PopFront();
    }
    // The cadence can leave a sample or two open. A repeated one is not heard; a zero is.
    for (; filled < sound.size(); ++filled)
        sound[filled] = sound[filled - kAudioChannels];
}

void CFrameSynchronizer::PopFront() {
    m_samples -= m_frames.front()->GetSampleCount();
    m_frames.pop_front();
    m_taken = 0;
}

// Where the sound jumps anyway, the cadence's error is taken out, so that it cannot add up over days.
void CFrameSynchronizer::SnapToFrame() {
    if (m_taken <= kCadenceSlack)
        m_taken = 0;
    else if (m_frames.front()->GetSampleCount() - m_taken <= kCadenceSlack)
        PopFront();
}

void CFrameSynchronizer::DropBeyond(int samples) {
    while (m_samples - m_taken > samples && m_frames.size() > 2) {
        SnapToFrame();
        const int taken = m_taken;
        PopFront();
        m_taken = std::min(taken, m_frames.front()->GetSampleCount() - 1);
    }
}

// One repeat makes up for a slow clock. More mean that the input has stopped, and its sound is not to stutter on.
void CFrameSynchronizer::RepeatNewest() {
    if (m_repeats == 1) {
        const auto silent = std::make_shared<LiveFrame>(LiveFrame{m_newest->picture, m_newest->rate});
        silent->SetSilence();
        m_newest = silent;
    }
    m_repeats = std::min(m_repeats + 1, 2);
    m_frames.push_back(m_newest);
    m_samples += m_newest->GetSampleCount();
}

// The picture that has most of the sound which is taken next.
SyncedPicture CFrameSynchronizer::GetPictureFor(int samples) const {
    auto frame = m_frames.begin();
    int position = m_taken + std::min(samples, (*frame)->GetSampleCount()) / 2;
    for (; position >= (*frame)->GetSampleCount(); ++frame)
        position -= (*frame)->GetSampleCount();
    const int length = (*frame)->GetSampleCount();
    return {(*frame)->picture, samples < length * 3 / 4 && position >= length / 2};
}

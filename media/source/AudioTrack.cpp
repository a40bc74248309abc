#include "media/source/AudioTrack.h"

#include <algorithm>

namespace {

// Time stamps that are off by less are the container's rounding; following them would click.
constexpr int64_t kMostJitter = kAudioSampleRate / 50;

} // namespace

CAudioTrack::CAudioTrack(CPacketReader& reader, const AVStream& stream, const AudioRoute& route)
    : m_decoder(reader, stream), m_route(route) {}

void CAudioTrack::Restart(RefTime time) {
    m_decoder.Flush();
    m_resampler.reset();
    m_input = {};
    m_pending.clear();
    m_readPosition = TimeToSamples(time);
    m_pendingPosition = 0;
    m_placed = false;
    m_drained = false;
}

void CAudioTrack::Read(std::span<int16_t> block) {
    const int64_t start = m_readPosition;
    const int64_t end = start + std::ssize(block) / kAudioChannels;
    while (m_readPosition < end && (!m_pending.empty() || DecodeMore())) {
        Consume(std::clamp<int64_t>(m_readPosition - m_pendingPosition, 0, GetPendingCount()));
        if (m_pending.empty())
            continue;
        m_readPosition = std::min(m_pendingPosition, end);
        const int64_t count = std::min(GetPendingCount(), end - m_readPosition);
        const int channels = std::min(m_channels, m_route.channels);
        for (int64_t i = 0; i < count; ++i) {
            const int64_t target = (m_readPosition - start + i) * kAudioChannels + m_route.firstChannel;
            std::copy_n(&m_pending[i * m_channels], channels, &block[target]);
        }
        Consume(count);
        m_readPosition += count;
    }
    m_readPosition = end;
}

void CAudioTrack::Consume(int64_t count) {
    m_pending.erase(m_pending.begin(), m_pending.begin() + count * m_channels);
    m_pendingPosition += count;
}

// Called with nothing pending. False when nothing can be had for now.
bool CAudioTrack::DecodeMore() {
    if (m_drained)
        return false;
    CXAVFrame decoded;
    const int result = m_decoder.Decode(decoded, av_rescale(m_readPosition, kRefTimePerSecond, kAudioSampleRate));
    if (result == kMediaNoData)
        return false;
    if (result != kMediaOk) {
        m_drained = true;
        Resample(nullptr, 0);
        return true;
    }
    const AVFrame& frame = *decoded.Get();
    PrepareResampler(frame);
    if (m_resampler) {
        Place(frame);
        Resample(const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    }
    return true;
}

void CAudioTrack::PrepareResampler(const AVFrame& frame) {
    const InputFormat input = {frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    if (input == m_input)
        return;
    m_input = input;
    m_placed = false;

    AVChannelLayout from = frame.ch_layout;
    AVChannelLayout to = from;
    if (m_route.toStereo) {
        if (from.order != AV_CHANNEL_ORDER_NATIVE || input.channels == 1)
            av_channel_layout_default(&from, input.channels);
        av_channel_layout_default(&to, 2);
    }
    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &to, AV_SAMPLE_FMT_S16, kAudioSampleRate, &from,
                        static_cast<AVSampleFormat>(input.sampleFormat), input.sampleRate, 0, nullptr);
    m_resampler.reset(resampler);
    if (resampler && m_route.toStereo && input.channels == 1) {
        constexpr double kFullLevelOnBothSides[] = {1, 1};
        swr_set_matrix(resampler, kFullLevelOnBothSides, 1);
    }
    if (resampler && swr_init(resampler) < 0)
        m_resampler.reset();
    m_channels = std::max(to.nb_channels, 1);
}

void CAudioTrack::Place(const AVFrame& frame) {
    if (frame.best_effort_timestamp == kNoTime)
        return;
    const int64_t stated =
        TimeToSamples(frame.best_effort_timestamp) - swr_get_delay(m_resampler.get(), kAudioSampleRate);
    if (!m_placed || std::abs(stated - m_pendingPosition) > kMostJitter)
        m_pendingPosition = stated;
    m_placed = true;
}

void CAudioTrack::Resample(const uint8_t** planes, int count) {
    if (!m_resampler)
        return;
    const int room = std::max(swr_get_out_samples(m_resampler.get(), count), 1);
    m_pending.resize(static_cast<size_t>(room) * m_channels);
    auto* target = reinterpret_cast<uint8_t*>(m_pending.data());
    const int written = swr_convert(m_resampler.get(), &target, room, planes, count);
    m_pending.resize(static_cast<size_t>(std::max(written, 0)) * m_channels);
}

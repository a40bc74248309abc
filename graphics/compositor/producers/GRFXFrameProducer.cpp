#include "graphics/compositor/producers/GRFXFrameProducer.h"

#include "graphics/compositor/render/GRFXCard.h"
#include "graphics/compositor/render/VideoPassWarmUp.h"

using namespace std::chrono_literals;

namespace {

// Frame times are rounded, here to 100 ns and in some files to milliseconds.
constexpr RefTime kTolerance = kRefTimePerMs;
// After more drops than this the clock gives way by one frame.
constexpr int kMaxDrops = 4;

bool Ensure(GpuTexturePtr& texture, const GpuDevicePtr& device, CSize size) {
    if (!texture || texture->GetSize() != size)
        texture = CGpuTexture::Create(device, size);
    return texture != nullptr;
}

} // namespace

CGRFXFrameProducer::CGRFXFrameProducer(const QString& name, const ProducerOutput& output, size_t capacity,
                                       AVPixelFormat fallback)
    : CWorkerThread(name), m_output(output), m_capacity(capacity), m_fallback(fallback) {
    SetPriority(ThreadPriority::Normal);
}

void CGRFXFrameProducer::Run() {
    const auto isFull = [this] {
        const std::lock_guard lock(m_lock);
        return m_queue.size() >= m_capacity;
    };
    while (!IsStopRequested() && (isFull() ? WaitForWake() : ReadFrame())) {
    }
    const std::lock_guard lock(m_lock);
    m_readingEnded = true;
    m_frameReady.notify_all();
}

void CGRFXFrameProducer::Rest() {
    Sleep(10ms);
}

void CGRFXFrameProducer::Queue(CXAVFrame frame, RefTime time) {
    const RefTime spacing = m_output.interlaced ? m_output.frameDuration / 2 : m_output.frameDuration;
    const RefTime next = m_lastQueued ? *m_lastQueued + spacing : 0;
    m_runOffset = m_runOffset.value_or(next - time);
    const RefTime ownTime = time + *m_runOffset;
    if (ownTime < next - kTolerance || frame.IsEmpty())
        return;
    m_lastQueued = ownTime;

    if (!VD3D_InputConverter::Accepts(frame)) {
        CXAVFrame converted(frame.GetWidth(), frame.GetHeight() - GetBlankingLines(frame), m_fallback);
        const ScaleOptions options{.fields = IsInterlaced(frame.GetFieldMode()) ? FieldScaling::FieldByField
                                                                                : FieldScaling::WholeFrame};
        if (converted.IsEmpty() || !m_scaler.Convert(converted, frame, options))
            return;
        converted.SetFieldMode(frame.GetFieldMode());
        converted.SetSampleAspect(frame.GetSampleAspect());
        frame = std::move(converted);
    }
    if (const GRFXCardPtr card = m_output.card.lock(); card && card->Open())
        WarmUpVideoPasses(*card->GetDevice(), frame, m_output.interlaced);
    const std::lock_guard lock(m_lock);
    m_queue.push_back({std::move(frame), time, ownTime});
    m_frameReady.notify_all();
}

bool CGRFXFrameProducer::Advance(RefTime time, VD3D_ConvertEngine& engine, std::chrono::milliseconds wait) {
    const auto due = TakeDueFrame(time, wait);
    if (!due)
        return false;
    Wake();
    m_currentTime = due->sourceTime;
    const std::optional<QueuedFrame> later = std::exchange(m_later, std::nullopt);
    return Upload(due->frame, later ? &later->frame : nullptr, engine);
}

std::optional<CGRFXFrameProducer::QueuedFrame> CGRFXFrameProducer::TakeDueFrame(RefTime time,
                                                                                std::chrono::milliseconds wait) {
    std::unique_lock lock(m_lock);
    m_frameReady.wait_for(lock, wait, [this] { return !m_queue.empty() || m_readingEnded; });
    if (m_queue.empty()) {
        m_ended = m_readingEnded;
        return std::nullopt;
    }
    // The first frame is due one output frame after it was found, which gives the queue time to fill.
    m_timeBase = m_timeBase.value_or(time - m_queue.front().time + m_output.frameDuration);
    const RefTime now = time - *m_timeBase;
    if (m_queue.front().time + kTolerance >= now + m_output.frameDuration)
        return std::nullopt;
    QueuedFrame due = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_output.interlaced && !IsInterlaced(due.frame.GetFieldMode())) {
        // What follows tells whether the second field has a picture of its own.
        m_frameReady.wait_for(lock, wait, [this] { return !m_queue.empty() || m_readingEnded; });
        m_later = TakeLaterFrame(due, now);
    }
    DropLateFrames(now);
    return due;
}

std::optional<CGRFXFrameProducer::QueuedFrame> CGRFXFrameProducer::TakeLaterFrame(const QueuedFrame& due, RefTime now) {
    std::optional<QueuedFrame> later;
    const RefTime half = m_output.frameDuration / 2;
    while (!m_queue.empty() && m_queue.front().time + kTolerance < due.time + m_output.frameDuration) {
        const bool isFieldPicture = !later && m_queue.front().time <= std::max(now, due.time) + half + kTolerance;
        if (isFieldPicture)
            later = std::move(m_queue.front());
        m_queue.pop_front();
    }
    return later;
}

void CGRFXFrameProducer::DropLateFrames(RefTime now) {
    while (!m_readingEnded && !m_queue.empty() && m_queue.front().time + m_output.frameDuration < now) {
        m_queue.pop_front();
        ++m_dropped;
    }
    if (m_dropped > kMaxDrops) {
        *m_timeBase += m_output.frameDuration;
        m_dropped = 0;
    }
}

bool CGRFXFrameProducer::Upload(const CXAVFrame& frame, const CXAVFrame* later, VD3D_ConvertEngine& engine) {
    ProducerPicture picture = GetPicture();
    if (!Ensure(picture.frame, engine.GetDevice(), {frame.GetWidth(), frame.GetHeight()}) ||
        !m_converter.LockInput(engine.GetDevice(), frame) || !m_converter.RenderTo(engine, *picture.frame))
        return false;
    picture.sampleAspect = frame.GetSampleAspect();
    if (!later || !UploadPictureFields(picture, *later, engine))
        SplitFields(picture, m_output.interlaced ? frame.GetFieldMode() : FieldMode::Progressive, engine);
    const std::lock_guard lock(m_lock);
    std::swap(m_picture, picture);
    return true;
}

bool CGRFXFrameProducer::UploadPictureFields(ProducerPicture& picture, const CXAVFrame& later,
                                             VD3D_ConvertEngine& engine) {
    const GpuDevicePtr& device = engine.GetDevice();
    const auto ensure = [&](GpuTexturePtr& field) { return Ensure(field, device, picture.frame->GetSize()); };
    if (later.GetWidth() != picture.frame->GetSize().cx || later.GetHeight() != picture.frame->GetSize().cy ||
        !std::ranges::all_of(picture.fields, ensure))
        return false;
    // The converter still holds the frame's own picture.
    return m_converter.RenderTo(engine, *picture.fields[0]) && m_converter.LockInput(device, later) &&
           m_converter.RenderTo(engine, *picture.fields[1]);
}

void CGRFXFrameProducer::SplitFields(ProducerPicture& picture, FieldMode order, VD3D_ConvertEngine& engine) const {
    const GpuDevicePtr& device = engine.GetDevice();
    const auto ensure = [&](GpuTexturePtr& field) { return Ensure(field, device, picture.frame->GetSize()); };
    if (!IsInterlaced(order) || !std::ranges::all_of(picture.fields, ensure)) {
        picture.fields = {};
        return;
    }
    const std::lock_guard lock(*device);
    for (int index = 0; index < 2; ++index) {
        device->SetTarget(*picture.fields[index]);
        if (!engine.SetupLineDoublePass(order == FieldMode::TopFirst ? index : 1 - index, *picture.frame)) {
            picture.fields = {};
            return;
        }
        device->DrawQuad();
    }
}

ProducerPicture CGRFXFrameProducer::GetPicture() const {
    const std::lock_guard lock(m_lock);
    return m_picture;
}

bool CGRFXFrameProducer::HasEnded() const {
    const std::lock_guard lock(m_lock);
    return m_ended;
}

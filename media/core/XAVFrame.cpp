#include "media/core/XAVFrame.h"

#include "media/core/BufferReferences.h"
#include "media/core/Ffmpeg.h"
#include "media/core/UyvyLines.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int kRowAlignment = 32;
// The scaler's vector code writes whole groups of pixels, and may run on behind the last row.
constexpr int kPixelGroup = 16;
constexpr int kTailPadding = 256;
constexpr int kTallestSdFrame = 608;
constexpr int kWidestSdFrame = 1024;
// Frames of a holder's in a row in which it took no buffer, after which the pool keeps only its spares: a second of
// frames, far longer than anyone holds a frame that is not shown any more, and far shorter than the recent frames,
// which are there for a holder whose outs swing from frame to frame.
constexpr int kIdleFrames = 25;

} // namespace

AVPixelFormat ToPixelFormat(OutputMode mode) {
    switch (mode) {
    case OutputMode::Bgra:
        return AV_PIX_FMT_BGRA;
    case OutputMode::Uyvy:
        return AV_PIX_FMT_UYVY422;
    case OutputMode::Yuyv:
        return AV_PIX_FMT_YUYV422;
    case OutputMode::Yvyu:
        return AV_PIX_FMT_YVYU422;
    }
    return AV_PIX_FMT_NONE;
}

CXAVFrame::CXAVFrame() : m_frame(av_frame_alloc()) {
    if (!m_frame)
        throw std::bad_alloc();
}

CXAVFrame::CXAVFrame(int width, int height, AVPixelFormat format) : CXAVFrame() {
    m_frame->width = width;
    m_frame->height = height;
    m_frame->format = format;
    if (av_frame_get_buffer(m_frame, kRowAlignment) < 0)
        Reset();
}

CXAVFrame::CXAVFrame(const CXAVFrame& other) : CXAVFrame() {
    if (!other.IsEmpty())
        av_frame_ref(m_frame, other.m_frame);
}

CXAVFrame::CXAVFrame(CXAVFrame&& other) noexcept : CXAVFrame() {
    std::swap(m_frame, other.m_frame);
}

CXAVFrame& CXAVFrame::operator=(CXAVFrame other) noexcept {
    std::swap(m_frame, other.m_frame);
    return *this;
}

CXAVFrame::~CXAVFrame() {
    BeforeLettingGoOf(*m_frame);
    av_frame_free(&m_frame);
}

bool CXAVFrame::IsEmpty() const {
    return !m_frame->data[0];
}

void CXAVFrame::Reset() {
    BeforeLettingGoOf(*m_frame);
    av_frame_unref(m_frame);
}

int CXAVFrame::GetWidth() const {
    return m_frame->width;
}

int CXAVFrame::GetHeight() const {
    return m_frame->height;
}

AVPixelFormat CXAVFrame::GetFormat() const {
    return static_cast<AVPixelFormat>(m_frame->format);
}

uint8_t* CXAVFrame::GetData(int plane) {
    return m_frame->data[plane];
}

const uint8_t* CXAVFrame::GetData(int plane) const {
    return m_frame->data[plane];
}

int CXAVFrame::GetPitch(int plane) const {
    return m_frame->linesize[plane];
}

FieldMode CXAVFrame::GetFieldMode() const {
    if (!m_frame->interlaced_frame)
        return FieldMode::Progressive;
    return m_frame->top_field_first ? FieldMode::TopFirst : FieldMode::BottomFirst;
}

void CXAVFrame::SetFieldMode(FieldMode mode) {
    m_frame->interlaced_frame = IsInterlaced(mode);
    m_frame->top_field_first = mode == FieldMode::TopFirst;
}

Ratio CXAVFrame::GetSampleAspect() const {
    const Ratio aspect = {m_frame->sample_aspect_ratio.num, m_frame->sample_aspect_ratio.den};
    return aspect.IsValid() ? aspect : Ratio{1, 1};
}

void CXAVFrame::SetSampleAspect(Ratio aspect) {
    m_frame->sample_aspect_ratio = {aspect.numerator, aspect.denominator};
}

AVColorSpace CXAVFrame::GetColorMatrix() const {
    switch (m_frame->colorspace) {
    case AVCOL_SPC_BT709:
        return AVCOL_SPC_BT709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return AVCOL_SPC_BT470BG;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return AVCOL_SPC_BT2020_NCL;
    default:
        return GetWidth() <= kWidestSdFrame && GetHeight() <= kTallestSdFrame ? AVCOL_SPC_BT470BG : AVCOL_SPC_BT709;
    }
}

void CXAVFrame::FillBlack(LineWrites writes) {
    if (IsEmpty())
        return;
    if (GetFormat() == AV_PIX_FMT_UYVY422) {
        for (int row = 0; row < GetHeight(); ++row)
            FillUyvyBlack(GetData() + static_cast<ptrdiff_t>(row) * GetPitch(), (GetWidth() + 1) / 2, BestVectorSet(),
                          writes);
        if (writes == LineWrites::Streamed)
            FinishStreamedLines();
        return;
    }
    const ptrdiff_t pitches[] = {GetPitch(0), GetPitch(1), GetPitch(2), GetPitch(3)};
    av_image_fill_black(m_frame->data, pitches, GetFormat(), AVCOL_RANGE_MPEG, GetWidth(), GetHeight());
}

void CXAVFrame::FillTransparent() {
    if (GetFormat() == AV_PIX_FMT_BGRA)
        std::memset(GetData(), 0, static_cast<size_t>(GetPitch()) * GetHeight());
    else
        FillBlack();
}

// The buffers of one size that wait for reuse. They outlive the pool while its frames are in use.
struct CXFramePool::Spares : std::enable_shared_from_this<Spares> {
    Spares(size_t size, size_t most, size_t recent) : bufferSize(size), mostKept(most), recentFrames(recent) {}
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares() {
        for (uint8_t* buffer : buffers)
            av_free(buffer);
    }

    AVBufferRef* Lend();
    static void TakeBack(void* owner, uint8_t* buffer);
    void NoteFrame();

    // Under the mutex. Whether one more buffer kept would hold more than the spares and the recent most out.
    bool IsFull() const {
        const size_t recentMost = std::max(mostOut, mostOutBefore);
        return buffers.size() >= mostKept && buffers.size() + out >= recentMost;
    }
    // Under the mutex: counts a buffer lent, and starts a new span after half of `recentFrames` lent in this one.
    void NoteLent();
    // Under the mutex: takes out the buffers kept beyond the spares and the recent most out, to be freed outside it.
    void TakeUnneeded(std::vector<uint8_t*>& unneeded);

    const size_t bufferSize;
    const size_t mostKept;
    const size_t recentFrames;
    std::mutex mutex;
    std::vector<uint8_t*> buffers;
    // Lent and not back yet; the most of them at once in this span of recent frames and in the span before it.
    size_t out = 0;
    size_t mostOut = 0;
    size_t mostOutBefore = 0;
    size_t lentInSpan = 0;
    // Since the last NoteFrame, and NoteFrame's calls in a row since a buffer was lent, up to kIdleFrames.
    bool lentInFrame = false;
    int idleFrames = 0;
};

void CXFramePool::Spares::NoteLent() {
    ++out;
    lentInFrame = true;
    if (recentFrames == 0)
        return;
    mostOut = std::max(mostOut, out);
    // Each span covers half of the recent frames, so a count held in either of the last two was held within them.
    if (++lentInSpan < (recentFrames + 1) / 2)
        return;
    lentInSpan = 0;
    mostOutBefore = std::exchange(mostOut, out);
}

void CXFramePool::Spares::TakeUnneeded(std::vector<uint8_t*>& unneeded) {
    // What a span of more frames out left kept goes once the spans have moved on from it.
    while (buffers.size() > mostKept && buffers.size() + out > std::max(mostOut, mostOutBefore)) {
        unneeded.push_back(buffers.back());
        buffers.pop_back();
    }
}

void CXFramePool::Spares::NoteFrame() {
    std::vector<uint8_t*> unneeded;
    {
        const std::lock_guard lock(mutex);
        if (std::exchange(lentInFrame, false)) {
            idleFrames = 0;
            return;
        }
        idleFrames = std::min(idleFrames + 1, kIdleFrames);
        if (idleFrames < kIdleFrames)
            return;
        // Nothing that its holder does now needs them: the frames once out at once were for its frames made then.
        mostOut = mostOutBefore = out;
        lentInSpan = 0;
        TakeUnneeded(unneeded);
    }
    for (uint8_t* each : unneeded)
        av_free(each);
}

AVBufferRef* CXFramePool::Spares::Lend() {
    uint8_t* buffer = nullptr;
    std::vector<uint8_t*> unneeded;
    {
        const std::lock_guard lock(mutex);
        if (!buffers.empty()) {
            buffer = buffers.back();
            buffers.pop_back();
        }
        NoteLent();
        TakeUnneeded(unneeded);
    }
    for (uint8_t* each : unneeded)
        av_free(each);
    if (!buffer)
        buffer = static_cast<uint8_t*>(av_malloc(bufferSize));
    // Each buffer holds the spares that it goes back to.
    auto owner = std::make_unique<std::shared_ptr<Spares>>(shared_from_this());
    AVBufferRef* lent = buffer ? av_buffer_create(buffer, bufferSize, TakeBack, owner.get(), 0) : nullptr;
    if (!lent) {
        av_free(buffer);
        const std::lock_guard lock(mutex);
        --out;
        return nullptr;
    }
    owner.release();
    return lent;
}

void CXFramePool::Spares::TakeBack(void* owner, uint8_t* buffer) {
    AfterLastReferenceTo(buffer);
    const std::unique_ptr<std::shared_ptr<Spares>> spares(static_cast<std::shared_ptr<Spares>*>(owner));
    Spares& kept = **spares;
    {
        const std::lock_guard lock(kept.mutex);
        --kept.out;
        if (!kept.IsFull()) {
            kept.buffers.push_back(buffer);
            return;
        }
    }
    av_free(buffer);
}

void CXFramePool::NoteFrame() {
    std::shared_ptr<Spares> spares;
    {
        const std::lock_guard lock(m_mutex);
        spares = m_spares;
    }
    if (spares)
        spares->NoteFrame();
}

CXAVFrame CXFramePool::Get(int width, int height, AVPixelFormat format) {
    CXAVFrame result;
    if (av_image_check_size(width, height, 0, nullptr) < 0)
        return result;
    const int pitch = av_image_get_linesize(format, FFALIGN(width, kPixelGroup), 0);
    const size_t size = static_cast<size_t>(pitch) * height + kTailPadding;
    std::shared_ptr<Spares> spares;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_spares || size != m_spares->bufferSize)
            m_spares = std::make_shared<Spares>(size, m_mostKept, m_recentFrames);
        spares = m_spares;
    }
    AVFrame& frame = *result.Get();
    frame.buf[0] = spares->Lend();
    if (!frame.buf[0])
        return result;
    frame.data[0] = frame.buf[0]->data;
    frame.linesize[0] = pitch;
    frame.width = width;
    frame.height = height;
    frame.format = format;
    return result;
}

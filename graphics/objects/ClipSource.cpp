#include "graphics/objects/ClipSource.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/objects/GfxRole.h"
#include "media/core/XFrameScaler.h"
#include "media/source/XFileSource.h"

namespace {

// Stills need no more than the packets up to the next picture, and a page may hold many clips.
constexpr int64_t kReadLimit = 4 << 20;

} // namespace

CClipSource::CClipSource() = default;
CClipSource::~CClipSource() = default;

bool CClipSource::Open(const QString& path) {
    Close();
    auto source = std::make_unique<CXFileSource>();
    if (path.isEmpty() || source->Open(path, {.readLimit = kReadLimit}) < 0 || !source->GetVideoStream())
        return false;
    const VideoFormat format = source->GetVideoStream()->GetVideoFormat();
    if (!GfxPixels::IsValidSize(format.width, format.height))
        return false;
    m_width = format.width;
    m_height = format.height;
    m_rateNumerator = format.rate.numerator;
    m_rateDenominator = format.rate.denominator;
    m_duration = source->GetDuration();
    m_source = std::move(source);
    m_scaler = std::make_unique<CXFrameScaler>();
    return true;
}

void CClipSource::Close() {
    m_source.reset();
    m_scaler.reset();
}

bool CClipSource::Seek(int64_t time) {
    return m_source && m_source->Seek(time);
}

GfxPixels CClipSource::GrabFrame() {
    CXAVFrame decoded;
    RefTime time = 0;
    RefTime duration = 0;
    if (!m_source || m_source->GetVideoStream()->GetFrame(decoded, time, duration) < 0)
        return {};
    CXAVFrame converted(m_width, m_height);
    if (!m_scaler->Convert(converted, decoded, {.keepBlanking = GetGfxRole() != GfxRole::Playout}))
        return {};
    GfxPixels frame(m_width, m_height);
    const GfxPixelView view = frame.View();
    BlitRect(view.pixels, view.stride, converted.GetData(), converted.GetPitch(), view.stride, view.height);
    return frame;
}

#include "playout/dialogs/ClipStill.h"

namespace {

constexpr int kFramesLeftOut = 5;
constexpr int kWidthStep = 16;
constexpr int kBytesPerPixel = 4;
// Only single frames are wanted, so little is read ahead.
constexpr int64_t kReadLimit = 4 << 20;

CSize FitPicture(CSize picture, CSize box) {
    const auto roundDown = [](int width) { return width / kWidthStep * kWidthStep; };
    const int height = roundDown(box.cx) * picture.cy / picture.cx;
    return height <= box.cy ? CSize{roundDown(box.cx), height}
                            : CSize{roundDown(box.cy * picture.cx / picture.cy), box.cy};
}

} // namespace

bool CClipStill::Open(const QString& path) {
    return m_source.Open(path, {.readLimit = kReadLimit}) == kMediaOk && m_source.GetVideoStream();
}

void CClipStill::ShowFrameAt(RefTime time) {
    CXVideoStream* const stream = m_source.GetVideoStream();
    if (!stream)
        return;
    const Ratio rate = stream->GetVideoFormat().rate;
    const RefTime frameDuration = std::max<RefTime>(rate.denominator * kRefTimePerSecond / rate.numerator, 1);
    const RefTime latest = (GetFileDuration() / frameDuration - kFramesLeftOut) * frameDuration;
    m_source.Seek(std::max<RefTime>(std::min(time, latest), 0));
    RefTime start = 0;
    RefTime duration = 0;
    if (CXAVFrame frame; stream->GetFrame(frame, start, duration) == kMediaOk) {
        m_frame = std::move(frame);
        DrawFrame();
    }
}

void CClipStill::DrawFrame() {
    if (m_frame.IsEmpty())
        return;
    const CSize picture = {m_frame.GetWidth(), m_frame.GetHeight() - GetBlankingLines(m_frame)};
    const CSize size = FitPicture(picture, {GetClientRect().Width(), GetClientRect().Height()});
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // At these widths a frame's rows have no padding.
    CXAVFrame scaled(size.cx, size.cy);
    if (m_scaler.Convert(scaled, m_frame))
        SetBitmapBits(size.cx, size.cy, 8 * kBytesPerPixel, {scaled.GetData(), size_t(scaled.GetPitch() * size.cy)});
}

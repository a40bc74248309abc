#include "designer/dialogs/PositionsDlg.h"

#include "platform/system/Clock.h"

namespace {

constexpr int kPictureId = 400;
constexpr int kShowTimer = 773;
constexpr int64_t kMsPerSecond = 1000;

} // namespace

CPositionsDlg::CPositionsDlg(const QString& title, int delayMs) : m_title(title), m_delayMs(delayMs) {
    m_clientSize = {634, 392};
    m_picture.m_flip = false;
    m_picture.m_keepAspect = true;
}

void CPositionsDlg::OnInitDialog() {
    const int barTop = m_clientSize.cy - 80;
    SetWindowText(m_title);
    m_picture.Create(Style::VisibleChild | Style::Border, {0, 0, m_clientSize.cx, barTop}, this, kPictureId);
    m_trimmer.Create(this, kTrimmerId, CRect::FromSize(0, barTop, m_clientSize.cx, 52));
    CreateOkCancelButtons();
    m_trimmer.SetFocus();
}

void CPositionsDlg::ShowRange(int frameCount, int in, int out) {
    m_lastFrame = std::max(frameCount - 1, 0);
    m_trimmer.SetRange(m_lastFrame, in, out);
    ShowWantedFrame();
}

intptr_t CPositionsDlg::OnNotify(NotifyHeader& record) {
    if (const auto* moved = record.As<XMTrimmerNotify>()) {
        m_wantedFrame = moved->value;
        SetTimer(kShowTimer, m_delayMs);
    }
    return 0;
}

void CPositionsDlg::OnTimer(int id) {
    KillTimer(id);
    ShowWantedFrame();
}

void CPositionsDlg::ShowWantedFrame() {
    if (std::exchange(m_shownFrame, m_wantedFrame) == m_wantedFrame)
        return;
    if (const GfxPixels frame = GetFrame(m_wantedFrame); !frame.IsEmpty()) {
        const std::span bytes(reinterpret_cast<const uint8_t*>(frame.data.data()),
                              frame.data.size() * sizeof(uint32_t));
        m_picture.SetBitmapBits(frame.width, frame.height, 32, bytes);
    }
}

CClipPositionsDlg::CClipPositionsDlg(const QString& file, const ClipPositions& positions)
    : CPositionsDlg("Set clip play positions", 100), m_file(file), m_positions(positions) {}

double CClipPositionsDlg::TimeToFrames(int64_t time, int64_t unitsPerSecond) const {
    return double(time) * m_clip.GetRateNumerator() / double(m_clip.GetRateDenominator() * unitsPerSecond);
}

int64_t CClipPositionsDlg::FrameToTime(int frame, int64_t unitsPerSecond) const {
    return int64_t(double(frame) * double(m_clip.GetRateDenominator() * unitsPerSecond) / m_clip.GetRateNumerator());
}

void CClipPositionsDlg::OnInitDialog() {
    CPositionsDlg::OnInitDialog();
    const auto [clipStart, clipEnd, loopStart, loopEnd] = m_positions;
    if (m_file.isEmpty() || std::max({clipStart, clipEnd, loopStart, loopEnd}) > INT32_MAX)
        return EndDialog(kIdCancel);
    if (!m_clip.Open(m_file))
        return;
    if (m_clip.GetRateNumerator() < 1 || m_clip.GetRateDenominator() < 1)
        return EndDialog(kIdCancel);

    // A stored time is cut to whole milliseconds, so it lies just before its frame.
    const auto nearestFrame = [this](uint32_t ms) { return TruncToInt(TimeToFrames(ms, kMsPerSecond) + 0.5); };
    m_trimmer.SetFrameRate(m_clip.GetRateNumerator(), m_clip.GetRateDenominator());
    ShowRange(TruncToInt(TimeToFrames(m_clip.GetDuration(), kRefTimePerSecond)), nearestFrame(loopStart),
              nearestFrame(loopEnd));
}

GfxPixels CClipPositionsDlg::GetFrame(int frame) {
    return m_clip.Seek(FrameToTime(frame, kRefTimePerSecond)) ? m_clip.GrabFrame() : GfxPixels();
}

void CClipPositionsDlg::OnOK() {
    if (!m_clip.IsOpen())
        return;
    m_positions.loopStart = uint32_t(FrameToTime(m_trimmer.GetIn(), kMsPerSecond));
    m_positions.loopEnd = IsOutAtEnd() ? 0 : uint32_t(FrameToTime(m_trimmer.GetOut(), kMsPerSecond));
    CPositionsDlg::OnOK();
}

CKxaPositionsDlg::CKxaPositionsDlg(CGfxKxa& object) : CPositionsDlg("Set kxa play positions", 300), m_object(object) {}

void CKxaPositionsDlg::OnInitDialog() {
    CPositionsDlg::OnInitDialog();
    if (!m_animation.Load(m_object.GetFile()))
        return;
    // The out mark is the last frame played; the object keeps the one after it.
    const GfxKxaSettings& settings = m_object.GetSettings();
    ShowRange(m_animation.GetFrameCount(), settings.firstFrame, 0);
    if (settings.lastFrame != 0 && settings.lastFrame < m_animation.GetFrameCount())
        m_trimmer.SetOut(settings.lastFrame - 1);
}

GfxPixels CKxaPositionsDlg::GetFrame(int frame) {
    const std::optional<KxaPicture> picture = m_animation.DecodeFrame(frame);
    if (!picture)
        return {};
    GfxPixels canvas(m_animation.GetWidth(), m_animation.GetHeight());
    picture->Compose(canvas.View());
    return canvas;
}

void CKxaPositionsDlg::OnOK() {
    if (m_animation.GetFrameCount() > 0) {
        const auto toStored = [](int frame) { return uint16_t(std::min(frame, UINT16_MAX)); };
        GfxKxaSettings settings = m_object.GetSettings();
        settings.firstFrame = toStored(m_trimmer.GetIn());
        settings.lastFrame = IsOutAtEnd() ? 0 : toStored(m_trimmer.GetOut() + 1);
        if (settings != m_object.GetSettings())
            m_object.SetSettings(settings);
    }
    CPositionsDlg::OnOK();
}

#include "graphics/objects/GfxClip.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

#include <utility>

namespace {

constexpr int64_t kUnitsPerMs = 10'000;

void PlayFields(const auto& fields, auto& settings) {
    fields.Optional({"PlayFlg", "ClipPlayFlg"}, settings.playFlag);
    fields.Optional({"ClpStrt", "ClpStrt"}, settings.clipStart);
    fields.Optional({"ClpEnd", "ClpEnd"}, settings.clipEnd);
    fields.Optional({"LopStrt", "LopStrt"}, settings.loopStart);
    fields.Optional({"LopEnd", "LopEnd"}, settings.loopEnd);
    fields.Optional({"AnimSpd", "ClipSpeed"}, settings.speed);
    fields.Optional({"LoopFlg", "ClipLoop"}, settings.loopFlags);
}

void FileFields(const auto& fields, auto& settings, auto& file) {
    fields.Optional({"Loops", "ClipNumLoops"}, ShortNumber{settings.loopCount});
    fields.Path({"AnmFile", "ClipFile"}, file);
}

} // namespace

void CGfxClip::SetFile(const QString& path) {
    CloseClip();
    Change(m_file, path);
}

void CGfxClip::CloseClip() {
    m_source.Close();
    m_frame = {};
    m_position.reset();
}

bool CGfxClip::OpenClip() {
    if (m_source.IsOpen() || !m_source.Open(m_file))
        return false;
    m_frameWidth = m_source.GetWidth();
    m_frameHeight = m_source.GetHeight();
    ShowPosition(GetStartPosition());
    return true;
}

uint32_t CGfxClip::GetStartPosition() const {
    return m_settings.clipStart ? m_settings.clipStart : m_settings.loopStart;
}

void CGfxClip::ShowPosition(uint32_t milliseconds) {
    if (!m_source.IsOpen() || m_position == milliseconds)
        return;
    const bool justOpened = !std::exchange(m_position, milliseconds);
    if (milliseconds != 0 || !justOpened)
        m_source.Seek(milliseconds * kUnitsPerMs);
    if (GfxPixels frame = m_source.GrabFrame(); !frame.IsEmpty())
        m_frame = std::move(frame);
}

void CGfxClip::Draw(GfxGraphics* graphics) {
    OpenClip();
    ShowPosition(GetStartPosition());
    DrawStill(graphics);
    DrawEditorFrame(graphics, GetWindow(), kFrameColor);
}

void CGfxClip::DrawStill(GfxGraphics* graphics) {
    const GfxBitmapRef still = WrapPixels(m_frame);
    const GfxRectF window = GetWindow();
    if (GetDisplayFlags()) {
        const GfxRectF part =
            m_crop.Apply({0, 0, static_cast<float>(m_frame.width), static_cast<float>(m_frame.height)});
        GfxDrawImageRectRect(graphics, still, window.x, window.y, window.width, window.height, part.x, part.y,
                             part.width, part.height);
    } else {
        const GfxRectF part = m_crop.Apply({0, 0, m_rect.width, m_rect.height});
        GfxDrawImageAtRect(graphics, still, window.x, window.y, part.x, part.y, part.width, part.height);
    }
}

void CGfxClip::CopyFrom(const CGfxObject& other) {
    CGfxVideoWindow::CopyFrom(other);
    if (const auto* clip = SameKind<CGfxClip>(other)) {
        SetFile(clip->m_file);
        m_settings = clip->m_settings;
        m_frameWidth = clip->m_frameWidth;
        m_frameHeight = clip->m_frameHeight;
    }
}

void CGfxClip::LoadStyle(const CFieldReader& in) {
    CloseClip();
    PlayFields(in, m_settings);
    LoadWindow(in);
    FileFields(in, m_settings, m_file);
}

void CGfxClip::SaveStyle(const CFieldWriter& out) const {
    PlayFields(out, m_settings);
    SaveWindow(out);
    FileFields(out, m_settings, m_file);
}

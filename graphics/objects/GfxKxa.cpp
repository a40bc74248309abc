#include "graphics/objects/GfxKxa.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

namespace {

void KxaFields(const auto& fields, auto& settings, auto& file) {
    fields.Optional({"PlayFlg", "ClipPlayFlg"}, settings.playFlag);
    fields.Optional({"FrmStrt", "ClipStart"}, settings.firstFrame);
    fields.Optional({"FrmEnd", "ClipEnd"}, settings.lastFrame);
    fields.Optional({"AnimSpd", "ClipSpeed"}, settings.speed);
    fields.Optional({"LoopFlg", "ClipLoop"}, settings.loopFlags);
    fields.Optional({"Loops", "ClipNumLoops"}, ShortNumber{settings.loopCount});
    fields.Path({"AnmFile", "ClipFile"}, file);
}

} // namespace

void CGfxKxa::SetFile(const QString& path) {
    m_still.Close();
    Change(m_file, path);
}

bool CGfxKxa::LoadAnimation() {
    if (m_still.IsOpen() || !m_still.Open(m_file))
        return false;
    m_canvasWidth = m_still.GetWidth();
    m_canvasHeight = m_still.GetHeight();
    return true;
}

void CGfxKxa::Draw(GfxGraphics* graphics) {
    LoadAnimation();
    m_still.Draw(graphics, m_rect);
    DrawEditorFrame(graphics, m_rect);
}

void CGfxKxa::CopyFrom(const CGfxObject& other) {
    CGfxPictureObject::CopyFrom(other);
    if (const auto* kxa = SameKind<CGfxKxa>(other)) {
        SetFile(kxa->m_file);
        m_settings = kxa->m_settings;
        m_canvasWidth = kxa->m_canvasWidth;
        m_canvasHeight = kxa->m_canvasHeight;
    }
}

void CGfxKxa::LoadStyle(const CFieldReader& in) {
    m_still.Close();
    KxaFields(in, m_settings, m_file);
}

void CGfxKxa::SaveStyle(const CFieldWriter& out) const {
    KxaFields(out, m_settings, m_file);
}

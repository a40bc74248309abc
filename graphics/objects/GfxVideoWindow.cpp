#include "graphics/objects/GfxVideoWindow.h"

#include "graphics/objects/Fields.h"

CGfxVideoWindow::CGfxVideoWindow(GfxObjectType type, uint8_t displayFlags)
    : CGfxPictureObject(type), m_defaultDisplayFlags(displayFlags), m_displayFlags(displayFlags) {}

bool CGfxVideoWindow::GetCropRect(GfxCrop& crop) const {
    crop = m_crop;
    return true;
}

bool CGfxVideoWindow::SetCropRect(const GfxCrop& crop) {
    Change(m_crop, crop);
    return true;
}

bool CGfxVideoWindow::HitTest(float x, float y) const {
    return IsInsideOrOnEdge(m_rect, x, y) && IsInside(GetWindow(), x, y);
}

void CGfxVideoWindow::CopyFrom(const CGfxObject& other) {
    CGfxPictureObject::CopyFrom(other);
    if (const auto* window = SameKind<CGfxVideoWindow>(other)) {
        m_crop = window->m_crop;
        m_displayFlags = window->m_displayFlags;
    }
}

void CGfxVideoWindow::WindowFields(const auto& fields, auto& window) {
    fields.Optional({"criL", "criL"}, window.m_crop.left);
    fields.Optional({"criT", "criT"}, window.m_crop.top);
    fields.Optional({"criR", "criR"}, window.m_crop.right);
    fields.Optional({"criB", "criB"}, window.m_crop.bottom);
    fields.Optional({"ScalFlg", "ClipScale"}, window.m_displayFlags, window.m_defaultDisplayFlags);
}

void CGfxVideoWindow::LoadWindow(const CFieldReader& in) {
    WindowFields(in, *this);
}

void CGfxVideoWindow::SaveWindow(const CFieldWriter& out) const {
    WindowFields(out, *this);
}

#include "graphics/objects/GfxClock.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

namespace {

constexpr FieldKey kHandKeys[] = {{"Sec", "Sec"}, {"Min", "Min"}, {"Hrs", "Hrs"}};
constexpr FieldKey kHandFile{"ImgFile", "ImgFile"};
constexpr FieldKey kHandShown{.node = "ImgLnK"};
constexpr FieldKey kSwitches{.node = "iOn"}; // a bit for each hand
constexpr uint8_t kAllOn = 7;

} // namespace

CGfxClock::CGfxClock() : CGfxObject(GfxObjectType::Clock) {
    InitStyle(0, 0x80FF0000);
    m_style.lineFill.SetSolidColor(0);
}

void CGfxClock::DrawAt(GfxGraphics* graphics, QTime time) const {
    Paint(graphics);
    DrawHand(graphics, m_hands[kSeconds], time.second() * 6.f);
    DrawHand(graphics, m_hands[kMinutes], (time.minute() + time.second() / 60.f) * 6);
    DrawHand(graphics, m_hands[kHours], (time.hour() + time.minute() / 60.f) * 30);
}

void CGfxClock::DrawHand(GfxGraphics* graphics, const GfxClockHand& hand, float degrees) const {
    if (!hand.on || !hand.shown || hand.file.isEmpty())
        return;
    const float side = std::min(m_rect.width, m_rect.height);
    const GfxBitmapRef picture(hand.file);
    const GfxBrushRef brush = GfxBrushRef::Texture(picture);
    GfxTranslateTextureTransform(brush, -side / 2, -side / 2, GfxMatrixOrder::Prepend);
    if (picture.GetWidth() > 1 && picture.GetHeight() > 1) {
        GfxSetTextureWrapMode(brush, GfxWrapMode::Once);
        GfxScaleTextureTransform(brush, side / (picture.GetWidth() - 1), side / (picture.GetHeight() - 1),
                                 GfxMatrixOrder::Prepend);
    }
    const CTransformScope scope(graphics, {m_rect.x + m_rect.width / 2, m_rect.y + m_rect.height / 2});
    GfxRotateWorldTransform(graphics, degrees, GfxMatrixOrder::Prepend);
    const GfxPathRef dial;
    GfxAddPathRectangle(dial, -m_rect.width / 2, -m_rect.height / 2, m_rect.width, m_rect.height);
    GfxFillPath(graphics, brush, dial);
}

void CGfxClock::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* clock = SameKind<CGfxClock>(other))
        m_hands = clock->m_hands;
}

void CGfxClock::LoadStyle(const CFieldReader& in) {
    CGfxObject::LoadStyle(in);
    const uint8_t switches = in.Get(kSwitches, kAllOn);
    for (int index = 0; index < kHandCount; ++index) {
        GfxClockHand& hand = m_hands[index];
        hand.on = switches >> index & 1;
        if (const CFieldReader stored = in.Child(kHandKeys[index]); stored.Exists()) {
            stored.Optional(kHandShown, hand.shown, true);
            stored.Path(kHandFile, hand.file);
        }
    }
}

void CGfxClock::SaveStyle(const CFieldWriter& out) const {
    CGfxObject::SaveStyle(out);
    uint8_t switches = 0;
    for (int index = 0; index < kHandCount; ++index)
        switches |= m_hands[index].on << index;
    out.Optional(kSwitches, switches, kAllOn);
    for (int index = 0; index < kHandCount; ++index) {
        if (!m_hands[index].file.isEmpty())
            out.Child(kHandKeys[index]).Path(kHandFile, m_hands[index].file);
    }
}

#include "graphics/objects/GfxShapeAttrs.h"

#include "graphics/objects/Fields.h"

#include <cmath>

namespace {

void CornerFields(const auto& fields, auto& corners) {
    constexpr FieldKey kRadii[] = {{"tlR", "EdgeTL"}, {"trR", "EdgeTR"}, {"blR", "EdgeBL"}, {"brR", "EdgeBR"}};
    constexpr FieldKey kStyles[] = {{"TLs", "EdgeTLS"}, {"TRs", "EdgeTRS"}, {"BLs", "EdgeBLS"}, {"BRs", "EdgeBRS"}};
    for (int corner = 0; corner < CGfxCornerStyle::kCornerCount; ++corner)
        fields.Optional(kRadii[corner], corners.radius[corner]);
    for (int corner = 0; corner < CGfxCornerStyle::kCornerCount; ++corner)
        fields.Optional(kStyles[corner], corners.style[corner]);
}

void LineFields(const auto& fields, auto& line) {
    fields.Optional({"LinSize", "Size"}, line.size, CGfxLineAttr{}.size);
    fields.Named({"LDs", "Dash"}, line.dash, GfxDashStyle::Solid, CGfxLineStyle::DashName, CGfxLineStyle::DashFromName);
}

void CircleFields(const auto& fields, auto& circle) {
    fields.Optional({"AFu", "CTotal"}, circle.total, CGfxCircleAttr{}.total);
    fields.Optional({"ASt", "CStart"}, circle.start);
    fields.Optional({"AsZ", "CSize"}, circle.size, circle.total);
    fields.Optional({"cSh", "CShow"}, circle.show, true);
    fields.Optional({"ROf", "CROffset"}, circle.radialOffset);
    fields.Optional({"RCu", "CCut"}, circle.cut);
}

} // namespace

void CGfxCornerStyle::Load(const CFieldReader& in) {
    CornerFields(in, *this);
}

void CGfxCornerStyle::Save(const CFieldWriter& out) const {
    CornerFields(out, *this);
}

void CGfxLineAttr::Load(const CFieldReader& in) {
    LineFields(in, *this);
}

void CGfxLineAttr::Save(const CFieldWriter& out) const {
    LineFields(out, *this);
}

bool CGfxCircleAttr::HasValidTotal() const {
    return total != 0 && std::isfinite(total);
}

void CGfxCircleAttr::Normalize() {
    if (!HasValidTotal())
        return;
    start = std::fmod(start, total);
    if (std::abs(size) > std::abs(total))
        size = std::fmod(size, total);
}

void CGfxCircleAttr::Load(const CFieldReader& in) {
    CircleFields(in, *this);
}

void CGfxCircleAttr::Save(const CFieldWriter& out) const {
    CircleFields(out, *this);
}

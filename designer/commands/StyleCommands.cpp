#include "designer/commands/CommandWork.h"

namespace {

using GetFill = CGfxFill (CGfxElement::*)() const;
using SetFill = void (CGfxElement::*)(const CGfxFill&);

bool FillSelected(CDesignPage& page, GetFill getter, SetFill setter, const CGfxFill& fill) {
    return Commands::EditSelected(page,
                                  [&](CGfxObject& object) { return Commands::Assign(object, getter, setter, fill); });
}

} // namespace

bool Commands::SetFaceFill(CDesignPage& page, const CGfxFill& fill) {
    return FillSelected(page, &CGfxElement::GetFaceFill, &CGfxElement::SetFaceFill, fill);
}

bool Commands::SetLineFill(CDesignPage& page, const CGfxFill& fill) {
    return FillSelected(page, &CGfxElement::GetLineFill, &CGfxElement::SetLineFill, fill);
}

bool Commands::SetShadowFill(CDesignPage& page, const CGfxFill& fill) {
    return FillSelected(page, &CGfxElement::GetShadowFill, &CGfxElement::SetShadowFill, fill);
}

bool Commands::SetBackground(CDesignPage& page, const CGfxFill& fill) {
    return Assign(*page.GetBackground(true), &CGfxElement::GetFaceFill, &CGfxElement::SetFaceFill, fill);
}

bool Commands::SetShadow(CDesignPage& page, const ShadowParams& params) {
    const auto edit = [&](CGfxShadowStyle& shadow) {
        params.Apply(ShadowParams::kType, shadow.type, params.shadow.type);
        params.Apply(ShadowParams::kOffset, shadow.offset, params.shadow.offset);
        params.Apply(ShadowParams::kAngle, shadow.angle, params.shadow.angle);
    };
    return EditSelected(page, [&](CGfxObject& object) {
        return EditRecord(object, &CGfxElement::GetShadowStyle, &CGfxElement::SetShadowStyle, edit);
    });
}

bool Commands::SetOutline(CDesignPage& page, const OutlineParams& params) {
    const auto edit = [&](CGfxLineStyle& line) {
        params.Apply(OutlineParams::kWidth, line.width, params.line.width);
        params.Apply(OutlineParams::kJoin, line.join, params.line.join);
        params.Apply(OutlineParams::kDash, line.dash, params.line.dash);
        params.Apply(OutlineParams::kPosition, line.position, params.line.position);
    };
    return EditSelected(page, [&](CGfxObject& object) {
        return EditRecord(object, &CGfxElement::GetLineStyle, &CGfxElement::SetLineStyle, edit);
    });
}

bool Commands::SetCorners(CDesignPage& page, const CornerParams& params) {
    const auto edit = [&](CGfxCornerStyle& corners) {
        for (size_t corner = 0; corner < CGfxCornerStyle::kCornerCount; ++corner) {
            params.Apply(CornerParams::kRadius << corner, corners.radius[corner], params.corners.radius[corner]);
            params.Apply(CornerParams::kStyle << corner, corners.style[corner], params.corners.style[corner]);
        }
    };
    return EditSelected<CGfxRect>(
        page, [&](CGfxRect& rect) { return EditRecord(rect, &CGfxRect::GetCorners, &CGfxRect::SetCorners, edit); });
}

bool Commands::SetLine(CDesignPage& page, const LineParams& params) {
    const auto edit = [&](CGfxLineAttr& stroke) {
        params.Apply(LineParams::kSize, stroke.size, params.line.size);
        params.Apply(LineParams::kDash, stroke.dash, params.line.dash);
    };
    return EditSelected<CGfxLine>(
        page, [&](CGfxLine& line) { return EditRecord(line, &CGfxLine::GetLineAttr, &CGfxLine::SetLineAttr, edit); });
}

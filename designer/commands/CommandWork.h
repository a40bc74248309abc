#pragma once

#include "designer/commands/EditorCommands.h"

// The work of the single commands, for the table in EditorCommands.cpp. Each returns whether it changed the page, and
// may count on the table's least selection and on its check having passed. A check returns its refusal or nothing.
namespace Commands {

// Whole objects and their order: ArrangeCommands.cpp.
bool Delete(CDesignPage& page);
bool Move(CDesignPage& page, const MoveParams& params);
bool Duplicate(CDesignPage& page, const MoveParams& params);
bool Scale(CDesignPage& page, const ScaleParams& params);
bool BringToFront(CDesignPage& page);
bool SendToBack(CDesignPage& page);
bool MoveUp(CDesignPage& page);
bool MoveDown(CDesignPage& page);
QString CheckGroup(const CDesignPage& page);
bool Group(CDesignPage& page);
QString CheckUngroup(const CDesignPage& page);
bool Ungroup(CDesignPage& page);
bool AlignLeft(CDesignPage& page);
bool AlignTop(CDesignPage& page);
bool AlignRight(CDesignPage& page);
bool AlignBottom(CDesignPage& page);

// StyleCommands.cpp.
bool SetFaceFill(CDesignPage& page, const CGfxFill& fill);
bool SetLineFill(CDesignPage& page, const CGfxFill& fill);
bool SetShadowFill(CDesignPage& page, const CGfxFill& fill);
bool SetBackground(CDesignPage& page, const CGfxFill& fill);
bool SetShadow(CDesignPage& page, const ShadowParams& params);
bool SetOutline(CDesignPage& page, const OutlineParams& params);
bool SetCorners(CDesignPage& page, const CornerParams& params);
bool SetLine(CDesignPage& page, const LineParams& params);

// TextCommands.cpp.
bool SetTextAttributes(CDesignPage& page, const TextAttrParams& params);
bool SetText(CDesignPage& page, const QString& text);
bool SetSpeed(CDesignPage& page, const TextAttrParams& params);
bool SetLoop(CDesignPage& page, const TextAttrParams& params);
bool SetOff(CDesignPage& page, const TextAttrParams& params);
bool SetClockFormat(CDesignPage& page, const QString& format);
bool SetClockOffset(CDesignPage& page, const int32_t& seconds);
bool ConvertToCrawl(CDesignPage& page);
bool ConvertToRoll(CDesignPage& page);
bool ConvertToText(CDesignPage& page);

// MediaCommands.cpp.
bool Crop(CDesignPage& page, const CropParams& params);
bool SetAnimation(CDesignPage& page, const AnimParams& params);
bool SetClip(CDesignPage& page, const ClipParams& params);
bool SetLive(CDesignPage& page, const LiveParams& params);
bool SetAnalogClock(CDesignPage& page, const AClockParams& params);
bool SetImage(CDesignPage& page, const ImageParams& params);

// ChartCommands.cpp.
QString CheckRectToBar(const CDesignPage& page);
bool RectToBar(CDesignPage& page);
bool SetBar(CDesignPage& page, const BarParams& params);
QString CheckCircleToPye(const CDesignPage& page);
bool CircleToPye(CDesignPage& page);
bool SetCircle(CDesignPage& page, const CircleParams& params);
bool SetPyeSegments(CDesignPage& page, const CircleParams& params);

// Edits every selected object of a class. True when any edit answered true.
template <class Object = CGfxObject>
bool EditSelected(CDesignPage& page, const std::invocable<Object&> auto& edit) {
    bool changed = false;
    for (Object* object : page.GetSelection().GetObjects<Object>())
        changed |= edit(*object);
    return changed;
}

// Calls the setter unless the object has that value already, so that it does not count as modified for nothing.
bool Assign(auto& object, auto getter, auto setter, const auto& value) {
    if (std::invoke(getter, object) == value)
        return false;
    std::invoke(setter, object, value);
    return true;
}

// The same for one of the object's records, after `edit` has changed a copy of it.
bool EditRecord(auto& object, auto getter, auto setter, const auto& edit) {
    auto record = std::invoke(getter, object);
    edit(record);
    return Assign(object, getter, setter, record);
}

} // namespace Commands

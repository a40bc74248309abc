#include "designer/commands/EditorCommands.h"

#include "designer/commands/CommandWork.h"

namespace {

// A command's work, whatever parameter it takes.
class CWork {
public:
    CWork(bool (*work)(CDesignPage&)) : m_run([work](CDesignPage& page, const EditorParams&) { return work(page); }) {}

    template <class Params>
    CWork(bool (*work)(CDesignPage&, const Params&))
        : m_run(
              [work](CDesignPage& page, const EditorParams& params) { return work(page, std::get<Params>(params)); }) {}

    bool Run(CDesignPage& page, const EditorParams& params) const { return m_run(page, params); }

private:
    std::function<bool(CDesignPage&, const EditorParams&)> m_run;
};

struct CommandDef {
    EditorCmdCode code;
    const char* undoName;
    int leastSelected;
    CWork work;
    QString (*check)(const CDesignPage&) = nullptr;
};

using enum EditorCmdCode;

const CommandDef kCommands[] = {
    {Delete, "Delete objects", 1, Commands::Delete},
    {Move, "Move objects", 1, Commands::Move},
    {Duplicate, "Duplicate", 1, Commands::Duplicate},
    {Scale, "Scale", 1, Commands::Scale},
    {Crop, "Crop", 0, Commands::Crop},
    {SetCorners, "Set Rect Attributes", 1, Commands::SetCorners},
    {SetTextAttributes, "Set Text Attributes", 1, Commands::SetTextAttributes},
    {SetText, "Set Text", 1, Commands::SetText},
    {SetSpeed, "Set Speed", 1, Commands::SetSpeed},
    {SetLoop, "Set Loop", 1, Commands::SetLoop},
    {SetOff, "Set Off", 1, Commands::SetOff},
    {SetClockFormat, "Set Clock", 1, Commands::SetClockFormat},
    {SetClockOffset, "Set Clock offset", 1, Commands::SetClockOffset},
    {SetFaceFill, "Set Face Fill", 1, Commands::SetFaceFill},
    {SetLineFill, "Set Line Fill", 1, Commands::SetLineFill},
    {SetShadowFill, "Set Shadow Fill", 1, Commands::SetShadowFill},
    {SetBackground, "Set Page Background", 0, Commands::SetBackground},
    {SetShadow, "Set Shadow", 1, Commands::SetShadow},
    {SetOutline, "Set Outline", 1, Commands::SetOutline},
    {SetBar, "Set Rect Group", 1, Commands::SetBar},
    {SetAnimation, "Set Animation", 1, Commands::SetAnimation},
    {SetClip, "Set Clip", 1, Commands::SetClip},
    {SetLive, "Set Live", 1, Commands::SetLive},
    {SetAnalogClock, "Set Clock", 1, Commands::SetAnalogClock},
    {SetLine, "Set Line", 1, Commands::SetLine},
    {CircleToPye, "Convert Elipse to Multi...", 1, Commands::CircleToPye, Commands::CheckCircleToPye},
    {RectToBar, "Convert Rect to Multi...", 1, Commands::RectToBar, Commands::CheckRectToBar},
    {SetCircle, "Set Circle Attributes", 1, Commands::SetCircle},
    {SetPyeSegments, "Set CircleGroup Attributes", 1, Commands::SetPyeSegments},
    {BringToFront, "Selection Bring to Front", 1, Commands::BringToFront},
    {SendToBack, "Selection Send to Back", 1, Commands::SendToBack},
    {MoveUp, "Selection Move Up", 1, Commands::MoveUp},
    {MoveDown, "Selection Move Down", 1, Commands::MoveDown},
    {Group, "Group", 1, Commands::Group, Commands::CheckGroup},
    {Ungroup, "Ungroup", 1, Commands::Ungroup, Commands::CheckUngroup},
    {AlignLeft, "Align Left", 2, Commands::AlignLeft},
    {AlignTop, "Align Top", 2, Commands::AlignTop},
    {AlignRight, "Align Right", 2, Commands::AlignRight},
    {AlignBottom, "Align Bottom", 2, Commands::AlignBottom},
    {ConvertToCrawl, "Convert to...", 1, Commands::ConvertToCrawl},
    {ConvertToRoll, "Convert to...", 1, Commands::ConvertToRoll},
    {ConvertToText, "Convert to...", 1, Commands::ConvertToText},
    {SetImage, "Set Image", 1, Commands::SetImage},
};

} // namespace

CommandOutcome RunEditorCommand(CDesignPage& page, EditorCmdCode code, const EditorParams& params, bool recordUndo) {
    const CommandDef* command = std::ranges::find(kCommands, code, &CommandDef::code);
    if (command == std::end(kCommands) || page.GetSelection().GetCount() < command->leastSelected)
        return {};
    if (const QString refusal = command->check ? command->check(page) : QString(); !refusal.isEmpty())
        return {.refusal = refusal};

    if (recordUndo)
        page.AddUndoStep(int(code), command->undoName);
    const bool changed = command->work.Run(page, params);
    if (changed)
        page.MarkChanged();
    return {.done = true, .changed = changed};
}

bool IsTextStyleCommand(EditorCmdCode code) {
    constexpr EditorCmdCode kCodes[] = {SetTextAttributes, SetText,       SetSpeed,  SetFaceFill,
                                        SetLineFill,       SetShadowFill, SetShadow, SetOutline};
    return std::ranges::find(kCodes, code) != std::end(kCodes);
}

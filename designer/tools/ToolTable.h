#pragma once

#include "graphics/objects/GfxObjectType.h"

#include <memory>
#include <optional>

class CEditTool;
class CKTZEditor;

enum class ToolIndex {
    Select,
    Text,
    Line,
    Box,
    Circle,
    Crawl,
    Roll,
    Clock,
    Anim,
    Clip,
    Live,
    PText,
    AnalogClock,
    Timer,
    Image,
};

// An index that names no tool gives one that only resizes the selection.
std::unique_ptr<CEditTool> CreateTool(ToolIndex index, CKTZEditor& editor);

// Text, Crawl and Roll, which edit a copy of their object.
bool IsTextTool(ToolIndex index);
// The tool that a double click on such an object starts.
std::optional<ToolIndex> FindTextEditingTool(GfxObjectType kind);

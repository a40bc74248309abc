#include "designer/tools/ToolTable.h"

#include "designer/tools/FileTools.h"
#include "designer/tools/PTextTool.h"
#include "designer/tools/SelectTool.h"
#include "designer/tools/ShapeTools.h"
#include "designer/tools/TextTool.h"

namespace {

struct ToolDef {
    ToolIndex index;
    std::unique_ptr<CEditTool> (*create)(CKTZEditor&);
};

template <class Tool, auto... arguments>
std::unique_ptr<CEditTool> Make(CKTZEditor& editor) {
    return std::make_unique<Tool>(editor, arguments...);
}

constexpr ToolDef kTools[] = {
    {ToolIndex::Select, Make<CSelectTool>},
    {ToolIndex::Line, Make<CLineTool>},
    {ToolIndex::Box, Make<CFrameTool, GfxObjectType::Rect>},
    {ToolIndex::Circle, Make<CFrameTool, GfxObjectType::Circle>},
    {ToolIndex::Live, Make<CFrameTool, GfxObjectType::Live>},
    {ToolIndex::AnalogClock, Make<CFrameTool, GfxObjectType::Clock>},
    {ToolIndex::Text, Make<CTextTool>},
    {ToolIndex::Crawl, Make<CCrawlTool>},
    {ToolIndex::Roll, Make<CRollTool>},
    {ToolIndex::PText, Make<CPTextTool>},
    {ToolIndex::Clock, Make<CClickTool, GfxObjectType::TextClock>},
    {ToolIndex::Timer, Make<CClickTool, GfxObjectType::Timer>},
    {ToolIndex::Anim, Make<CAnimTool>},
    {ToolIndex::Clip, Make<CClipTool>},
    {ToolIndex::Image, Make<CImageTool>},
};

} // namespace

std::unique_ptr<CEditTool> CreateTool(ToolIndex index, CKTZEditor& editor) {
    const ToolDef* tool = std::ranges::find(kTools, index, &ToolDef::index);
    return tool != std::end(kTools) ? tool->create(editor) : std::make_unique<CEditTool>(editor);
}

bool IsTextTool(ToolIndex index) {
    return index == ToolIndex::Text || index == ToolIndex::Crawl || index == ToolIndex::Roll;
}

std::optional<ToolIndex> FindTextEditingTool(GfxObjectType kind) {
    switch (kind) {
    case GfxObjectType::Text:
        return ToolIndex::Text;
    case GfxObjectType::Crawl:
        return ToolIndex::Crawl;
    case GfxObjectType::Roll:
        return ToolIndex::Roll;
    case GfxObjectType::Paragraf:
        return ToolIndex::PText;
    default:
        return std::nullopt;
    }
}

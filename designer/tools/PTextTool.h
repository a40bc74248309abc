#pragma once

#include "designer/tools/ShapeTools.h"

// Makes a paragraph in a dragged frame, and edits the text of one that is double-clicked.
class CPTextTool : public CFrameTool {
public:
    explicit CPTextTool(CKTZEditor& editor) : CFrameTool(editor, GfxObjectType::Paragraf) {}

    bool BeginTextEdit(uint32_t keys, std::optional<CPoint> point) override;

protected:
    std::unique_ptr<CGfxObject> CreateObject() const override;
};

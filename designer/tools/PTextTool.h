#pragma once

#include "designer/tools/ShapeTools.h"

// Makes a paragraph in a dragged frame.
class CPTextTool : public CFrameTool {
public:
    explicit CPTextTool(CKTZEditor& editor) : CFrameTool(editor, GfxObjectType::Paragraf) {}

protected:
    std::unique_ptr<CGfxObject> CreateObject() const override;
};

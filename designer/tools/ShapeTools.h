#pragma once

#include "designer/tools/EditTool.h"

// The base of the tools that make one object and then return to the Select tool.
class CCreateTool : public CEditTool {
public:
    using CEditTool::CEditTool;

    bool OnLButtonDown(uint32_t keys, CPoint point) final;
    bool OnMouseMove(uint32_t keys, CPoint point) final;
    bool OnLButtonUp(uint32_t keys, CPoint point) final;

protected:
    virtual void Press() {}
    virtual void Release() {}

    CPoint m_pressPoint;
    CPoint m_pointer;
};

// Makes an object that fills a dragged frame; with Ctrl the frame is square.
class CFrameTool : public CCreateTool {
public:
    CFrameTool(CKTZEditor& editor, GfxObjectType kind) : CCreateTool(editor), m_kind(kind) {}

protected:
    virtual std::unique_ptr<CGfxObject> CreateObject() const { return CreateGfxObject(m_kind); }

    void Press() override;
    void UpdateDrag() override;
    void Release() override;

private:
    CPoint GetDragEnd() const;

    GfxObjectType m_kind;
};

class CLineTool : public CCreateTool {
public:
    using CCreateTool::CCreateTool;

protected:
    void Press() override;
    void UpdateDrag() override;
    void Release() override;

private:
    void ToggleRubberLine() const;

    CPoint m_lineEnd;
};

// Puts an object that has a size of its own where the button goes down.
class CClickTool : public CCreateTool {
public:
    CClickTool(CKTZEditor& editor, GfxObjectType kind) : CCreateTool(editor), m_kind(kind) {}

protected:
    void Press() override;

private:
    GfxObjectType m_kind;
};

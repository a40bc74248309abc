#pragma once

#include "designer/tools/EditTool.h"

class CGfxText;
class CWDlgClass;

// The object of that kind that a tool is to edit after a double click: the one at the point, else the last one
// selected.
CGfxObject* FindTextToEdit(const CKTZEditor& editor, GfxObjectType kind, std::optional<CPoint> point);

// Edits the text that is clicked, or makes one there. While its dialog is open the tool holds and draws the object, and
// the object's place in the page's list is empty.
class CTextTool : public CEditTool {
public:
    explicit CTextTool(CKTZEditor& editor, GfxObjectType kind = GfxObjectType::Text);
    ~CTextTool() override;

    bool OnLButtonDown(uint32_t keys, CPoint point) override;
    bool OnMouseMove(uint32_t keys, CPoint point) override;
    bool OnLButtonUp(uint32_t keys, CPoint point) override;
    bool PreTranslateMessage(const InputMessage&) override { return false; }
    void DrawHandles(CDC& dc) override;
    bool BeginTextEdit(uint32_t keys, std::optional<CPoint> point) override;
    void Deactivate() override;

protected:
    // The rectangle of a new object that is begun at a point of the page.
    virtual GfxRectF GetNewRect(GfxPointF point) const { return {point.x, point.y, 0, 0}; }

private:
    void EditExisting(const CGfxObject& object);
    void EditNew(GfxPointF point);
    void RunDialog();
    void ApplyReadingOrder(bool wasRightToLeft);
    // A new object joins the page only when it is accepted.
    void EndEdit(bool accepted);

    const GfxObjectType m_kind;
    std::unique_ptr<CGfxText> m_edited;
    int m_editIndex = -1; // -1 for a new object
    CWDlgClass* m_dialog = nullptr;
};

// A new crawl is a band across the page.
class CCrawlTool : public CTextTool {
public:
    explicit CCrawlTool(CKTZEditor& editor) : CTextTool(editor, GfxObjectType::Crawl) {}

protected:
    GfxRectF GetNewRect(GfxPointF point) const override;
};

// A new roll reaches to the page's bottom right corner.
class CRollTool : public CTextTool {
public:
    explicit CRollTool(CKTZEditor& editor) : CTextTool(editor, GfxObjectType::Roll) {}

protected:
    GfxRectF GetNewRect(GfxPointF point) const override;
};

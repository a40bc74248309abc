#include "designer/tools/TextTool.h"

#include "designer/sources/PictureSourceDlg.h"
#include "graphics/objects/GfxText.h"

namespace {

constexpr float kCrawlHeight = 32;

CGfxObject* FindObjectOfKindAt(const CKTZEditor& editor, GfxObjectType kind, CPoint clientPoint) {
    const GfxPointF point = editor.ClientToWorld(clientPoint);
    return FindTopmostObject(editor.GetPage().GetObjects(), [&](const CGfxObject& object) {
        const auto* text = dynamic_cast<const CGfxText*>(&object);
        return object.GetType() == kind &&
               (text ? text->HitItemBounds(point.x, point.y) : object.HitTest(point.x, point.y));
    });
}

std::unique_ptr<CGfxText> AsText(std::unique_ptr<CGfxObject> object) {
    return std::unique_ptr<CGfxText>(static_cast<CGfxText*>(object.release()));
}

} // namespace

CGfxObject* FindTextToEdit(const CKTZEditor& editor, GfxObjectType kind, std::optional<CPoint> point) {
    if (CGfxObject* object = point ? FindObjectOfKindAt(editor, kind, *point) : nullptr)
        return object;
    const std::vector<CGfxObject*> selected = editor.GetSelection().GetObjects();
    const auto last = std::find_if(selected.rbegin(), selected.rend(),
                                   [&](const CGfxObject* object) { return object->GetType() == kind; });
    return last != selected.rend() ? *last : nullptr;
}

CTextTool::CTextTool(CKTZEditor& editor, GfxObjectType kind) : CEditTool(editor), m_kind(kind) {}

CTextTool::~CTextTool() = default;

bool CTextTool::OnLButtonDown(uint32_t, CPoint point) {
    if (m_edited)
        return false;
    SetCursor(Cursor::IBeam);
    if (const CGfxObject* object = FindObjectOfKindAt(m_editor, m_kind, point))
        EditExisting(*object);
    else
        EditNew(m_editor.ClientToWorld(point));
    return true;
}

bool CTextTool::OnMouseMove(uint32_t, CPoint point) {
    SetCursor(FindObjectOfKindAt(m_editor, m_kind, point) ? Cursor::IBeam : Cursor::Arrow);
    return true;
}

bool CTextTool::OnLButtonUp(uint32_t, CPoint) {
    SetCursor(Cursor::IBeam);
    return true;
}

bool CTextTool::BeginTextEdit(uint32_t, std::optional<CPoint> point) {
    if (const CGfxObject* object = m_edited ? nullptr : FindTextToEdit(m_editor, m_kind, point))
        EditExisting(*object);
    return true;
}

void CTextTool::Deactivate() {
    if (m_dialog)
        m_dialog->EndDialog(kIdCancel);
    EndEdit(false);
}

void CTextTool::EditExisting(const CGfxObject& object) {
    GfxObjectList& objects = m_editor.GetPage().GetObjects();
    m_editIndex = FindObjectIndex(objects, &object);
    if (m_editIndex < 0)
        return;
    m_edited = AsText(std::move(objects[size_t(m_editIndex)]));
    RunDialog();
}

void CTextTool::EditNew(GfxPointF point) {
    m_editIndex = -1;
    m_edited = AsText(CreateGfxObject(m_kind));
    m_edited->SetRect(GetNewRect(point));
    m_edited->SetRightToLeft(GetRightToLeftOption());
    RunDialog();
}

void CTextTool::RunDialog() {
    const bool wasRightToLeft = m_editIndex >= 0 && m_edited->IsRightToLeft();
    m_editor.GetSelection().SelectOnly(m_edited.get());
    m_editor.Refresh();

    CPictureSourceDlg dialog(*m_edited);
    m_dialog = &dialog;
    const bool accepted = dialog.RunModal(&m_editor) == kIdOk;
    m_dialog = nullptr;
    if (!m_edited)
        return;
    if (accepted)
        ApplyReadingOrder(wasRightToLeft);
    EndEdit(accepted);
    m_editor.PostSelectTool(ToolIndex::Select, true);
}

void CTextTool::ApplyReadingOrder(bool wasRightToLeft) {
    const bool rightToLeft = m_edited->IsRightToLeft();
    if (m_kind == GfxObjectType::Crawl) {
        if (rightToLeft != wasRightToLeft)
            m_edited->SetSpeed(-m_edited->GetSpeed());
    } else if (rightToLeft && m_edited->GetAlign() != GfxTextAlign::Right) {
        m_edited->SetAlign(GfxTextAlign::Right);
    }
    WriteRightToLeftOption(rightToLeft);
}

void CTextTool::EndEdit(bool accepted) {
    if (!m_edited)
        return;
    std::unique_ptr<CGfxText> edited = std::move(m_edited);
    if (m_editIndex >= 0)
        m_editor.GetPage().GetObjects().at(size_t(m_editIndex)) = std::move(edited);
    else if (accepted)
        m_editor.GetPage().AppendObject(std::move(edited));
    else
        m_editor.GetSelection().Clear();
    m_editor.Refresh();
}

void CTextTool::DrawHandles(CDC& dc) {
    if (!m_edited)
        return;
    CDibSurface surface;
    surface.GetBitmap() = dc.Grab(m_editor.GetClientRect());
    if (const GfxGraphicsRef graphics = surface.BeginDrawing()) {
        const CRect view = m_editor.GetViewRect();
        GfxTranslateWorldTransform(graphics, float(view.left), float(view.top), GfxMatrixOrder::Prepend);
        GfxScaleWorldTransform(graphics, float(m_editor.GetScaleX()), float(m_editor.GetScaleY()),
                               GfxMatrixOrder::Prepend);
        m_edited->Draw(graphics);
    }
    dc.DrawBitmap(0, 0, surface.GetBitmap());
}

GfxRectF CCrawlTool::GetNewRect(GfxPointF point) const {
    return {0, point.y, float(g_World.width), kCrawlHeight};
}

GfxRectF CRollTool::GetNewRect(GfxPointF point) const {
    return {point.x, point.y, float(g_World.width) - point.x, float(g_World.height) - point.y};
}

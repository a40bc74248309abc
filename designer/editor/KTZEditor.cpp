#include "designer/editor/KTZEditor.h"

#include "designer/base/DesignerHelpers.h"
#include "designer/commands/EditorCommands.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/tools/EditTool.h"
#include "graphics/objects/GfxText.h"

#include <set>

namespace {

void ForEachObject(const GfxObjectList& objects, const std::function<void(CGfxObject&)>& visit) {
    for (const auto& object : objects) {
        visit(*object);
        if (const auto* group = dynamic_cast<const CGfxGroup*>(object.get()))
            ForEachObject(group->GetObjects(), visit);
    }
}

// A render command would reach every object of a page that bears its identifier.
void RenewTakenIds(const GfxObjectList& newcomers, const GfxObjectList& residents) {
    std::set<uint32_t> taken;
    ForEachObject(residents, [&](const CGfxObject& object) { taken.insert(object.GetId()); });
    ForEachObject(newcomers, [&](CGfxObject& object) {
        if (taken.contains(object.GetId()))
            object.SetId(GenerateRandomId());
    });
}

} // namespace

CKTZEditor::CKTZEditor() : m_tool(CreateTool(ToolIndex::Select, *this)) {
    SetBackgroundColor(Rgb(96, 96, 96));
    EnableDoubleClicks();
    SetZoom(GetOptionInt("Zoom", m_zoom));
}

CKTZEditor::~CKTZEditor() {
    DestroyWindow();
}

bool CKTZEditor::Create(CWnd* parent, int id) {
    return CreateWnd({}, Style::TabChild | Style::Border, {0, 0, 300, 300}, parent, id);
}

bool CKTZEditor::OnCreate() {
    SetDropHandler(&m_dropTarget);
    ShowToolInPalette(m_toolIndex);
    RenderPage();
    return true;
}

void CKTZEditor::OnDestroy() {
    SetDropHandler(nullptr);
    HoldTool()->Deactivate();
}

void CKTZEditor::SelectTool(ToolIndex index, bool focus) {
    if (focus)
        SetFocus();
    if (index == m_toolIndex)
        return;
    HoldTool()->Deactivate();
    m_tool = CreateTool(index, *this);
    m_toolIndex = index;
    ShowToolInPalette(index);
    RenderAndRepaint();
}

void CKTZEditor::PostSelectTool(ToolIndex index, bool focus) {
    Post([=, this, current = m_toolIndex] {
        if (m_toolIndex == current)
            SelectTool(index, focus);
    });
}

bool CKTZEditor::ExecuteCommand(EditorCmdCode code, const EditorParams& params, bool notify, bool redraw) {
    const bool restylesEditedText = IsTextTool(m_toolIndex) && IsTextStyleCommand(code);
    if (!restylesEditedText)
        SelectTool(ToolIndex::Select, false);

    const int selectedBefore = GetSelection().GetCount();
    const CommandOutcome outcome = RunEditorCommand(GetPage(), code, params, !restylesEditedText);
    if (!outcome.refusal.isEmpty())
        ErrorBox(this, outcome.refusal);
    // The panels must never go on showing an object that is gone.
    if (outcome.changed && (notify || GetSelection().GetCount() != selectedBefore))
        UpdatePageBarsOfCurrent();
    if (outcome.changed && redraw)
        RenderAndRepaint();
    return outcome.done;
}

void CKTZEditor::MoveSelection(float dx, float dy, bool duplicate) {
    if (!GetSelection().GetUnlockedObjects().empty())
        ExecuteCommand(duplicate ? EditorCmdCode::Duplicate : EditorCmdCode::Move, MoveParams{dx, dy});
}

void CKTZEditor::ScaleSelection(double sx, double sy, GfxPointF origin) {
    ExecuteCommand(EditorCmdCode::Scale, ScaleParams{sx, sy, origin});
}

void CKTZEditor::AddObject(std::unique_ptr<CGfxObject> object) {
    GetSelection().SelectOnly(GetPage().AppendObject(std::move(object)));
    Refresh();
}

void CKTZEditor::Undo() {
    StepHistory(&CDesignPage::Undo);
}

void CKTZEditor::Redo() {
    StepHistory(&CDesignPage::Redo);
}

void CKTZEditor::StepHistory(bool (CDesignPage::*step)()) {
    HoldTool()->CancelDrag();
    if ((GetPage().*step)())
        Refresh();
}

void CKTZEditor::Copy() {
    SelectTool(ToolIndex::Select, false);
    if (!GetSelection().IsEmpty())
        CopyObjectsToClipboard(GetSelection().GetObjects());
}

void CKTZEditor::Paste() {
    GfxObjectList objects = GetObjectsFromClipboard();
    if (objects.empty())
        return;
    HoldTool()->CancelDrag();
    SelectTool(ToolIndex::Select, true);
    RenewTakenIds(objects, GetPage().GetObjects());
    GetSelection().Clear();
    for (auto& object : objects)
        GetSelection().Add(GetPage().AppendObject(std::move(object)));
    Refresh();
}

void CKTZEditor::DropXmlText(CPoint point, const QString& file, const QString& templateText) {
    SelectTool(ToolIndex::Select, false);
    const GfxPointF position = ClientToWorld(point);
    auto text = std::make_unique<CGfxText>();
    text->SetSource({.type = GfxTextSourceType::DataFile, .file = file, .templateText = templateText});
    text->SetPosition(position.x, position.y);
    text->LoadExternalText();
    AddObject(std::move(text));
}

bool CKTZEditor::PreTranslateMessage(const InputMessage& message) {
    if (HoldTool()->PreTranslateMessage(message))
        return true;
    return message.kind == InputKind::KeyDown && !message.repeat && (message.modifiers & Modifier::Ctrl) &&
           HandleControlKey(message.key);
}

bool CKTZEditor::HandleControlKey(int key) {
    switch (key) {
    case 'C':
        if (!GetSelection().IsEmpty())
            Copy();
        return true;
    case 'V':
        Paste();
        return true;
    case 'Y':
        Redo();
        return true;
    case 'Z':
        Undo();
        return true;
    case Key::Plus:
    case Key::Minus:
        HoldTool()->CancelDrag();
        SetZoom(m_zoom + (key == Key::Plus ? 1 : -1));
        return true;
    default:
        return false;
    }
}

void CKTZEditor::OnLButtonDown(uint32_t keys, CPoint point) {
    SetFocus();
    SetCapture();
    m_pressed = true;
    HoldTool()->OnLButtonDown(keys, point);
}

void CKTZEditor::OnMouseMove(uint32_t keys, CPoint point) {
    HoldTool()->OnMouseMove(keys, point);
}

void CKTZEditor::OnLButtonUp(uint32_t keys, CPoint point) {
    if (!std::exchange(m_pressed, false))
        return;
    ReleaseCapture();
    HoldTool()->OnLButtonUp(keys, point);
}

void CKTZEditor::OnCaptureLost() {
    if (std::exchange(m_pressed, false))
        HoldTool()->CancelDrag();
}

void CKTZEditor::OnLButtonDblClk(uint32_t keys, CPoint point) {
    SetFocus();
    if (m_toolIndex != ToolIndex::Select || !m_tool->IsIdle())
        return;
    CGfxObject* object = HitTestObjects(GetPage().GetObjects(), ClientToWorld(point));
    if (const std::optional<ToolIndex> tool = object ? FindTextEditingTool(object->GetType()) : std::nullopt) {
        GetSelection().SelectOnly(object);
        SelectTool(*tool, true);
        HoldTool()->BeginTextEdit(keys, point);
    }
}

void CKTZEditor::OnRButtonDown(uint32_t keys, CPoint point) {
    HoldTool()->OnRButtonDown(keys, point);
}

void CKTZEditor::OnRButtonUp(uint32_t keys, CPoint point) {
    HoldTool()->OnRButtonUp(keys, point);
}

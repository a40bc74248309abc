#include "designer/window/ToolPanel.h"

#include "common/kit/MkButton.h"
#include "common/kit/WndLayout.h"

namespace {

struct ToolButton {
    int id;
    const char* label;
    ToolIndex tool;
};

// In reading order: the first across the whole width, the others two to a row.
constexpr ToolButton kButtons[] = {
    {180, "Select", ToolIndex::Select}, {181, "Line", ToolIndex::Line},           {182, "Box", ToolIndex::Box},
    {188, "Circle", ToolIndex::Circle}, {192, "Image", ToolIndex::Image},         {183, "Text", ToolIndex::Text},
    {184, "PText", ToolIndex::PText},   {185, "Crawl", ToolIndex::Crawl},         {186, "Roll", ToolIndex::Roll},
    {187, "Clock", ToolIndex::Clock},   {190, "A.Clock", ToolIndex::AnalogClock}, {191, "Timer", ToolIndex::Timer},
    {189, "Anim", ToolIndex::Anim},     {193, "Clip", ToolIndex::Clip},           {194, "Live", ToolIndex::Live},
};
constexpr int kRowCount = 8;

} // namespace

bool CToolPanel::OnCreate() {
    for (const ToolButton& button : kButtons) {
        CreateMkButtonUnsized(button.label, Style::VisibleChild, this, button.id);
        BindCommand(button.id, [this, &button] {
            NotifyHeader record;
            SendNotify(record, int(button.tool));
        });
    }
    SetCurrentTool(ToolIndex::Select);
    return true;
}

void CToolPanel::RecalcLayout() {
    CWndLayout layout(this);
    const int half = layout.GetWidth() / 2;
    for (int index = 0; index < std::ssize(kButtons); ++index) {
        const int row = (index + 1) / 2;
        const int top = row * layout.GetHeight() / kRowCount;
        const int bottom = (row + 1) * layout.GetHeight() / kRowCount;
        const bool onRight = index > 0 && index % 2 == 0;
        layout.AddItem(kButtons[index].id, onRight ? half : 0, top, index == 0 ? 2 * half : half, bottom - top);
    }
}

void CToolPanel::OnEnable(bool enabled) {
    for (CWnd* button : GetChildren())
        button->EnableWindow(enabled);
}

void CToolPanel::SetCurrentTool(ToolIndex tool) {
    for (const ToolButton& button : kButtons)
        CheckDlgButton(button.id, button.tool == tool);
}

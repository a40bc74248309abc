#include "common/foundation/Format.h"
#include "common/kit/richtext/HtmlDrawer.h"
#include "common/kit/richtext/ToolTip.h"

namespace {

uint32_t KeyOf(const CWnd* window) {
    return CWndHandle(window).GetId();
}

QString WithPicture(const QString& tag, const QString& text) {
    return Format("<table><tr><td>%s</td><td>%s</td></tr></table>", tag, text);
}

} // namespace

void CMToolTip::AddTool(const CWnd* window, const CMToolTipItem& tool) {
    if (KeyOf(window) == 0)
        return;
    std::vector<CMToolTipItem>& tools = m_tools[KeyOf(window)];
    if (const auto same = std::ranges::find(tools, tool.rect, &CMToolTipItem::rect); same != tools.end())
        *same = tool;
    else
        tools.push_back(tool);
}

void CMToolTip::AddTool(const CWnd* window, const QString& text, const CRect& rect, int id) {
    AddTool(window, CMToolTipItem{.id = id, .rect = rect, .text = text});
}

QString CMToolTip::WithIcon(const QString& text, const CBitmap& icon) {
    return icon.IsNull() ? text : WithPicture(Format("<icon handle=0x%X>", m_drawer->AddImage(icon)), text);
}

void CMToolTip::AddIconTool(const CWnd* window, const QString& text, const CBitmap& icon, const CRect& rect, int id) {
    AddTool(window, WithIcon(text, icon), rect, id);
}

void CMToolTip::AddIconTool(const CWnd* window, const QString& text, const QString& resource, CSize size,
                            const CRect& rect, int id) {
    const QString tag = Format("<icon idres=%s width=%d height=%d>", resource, size.cx, size.cy);
    AddTool(window, resource.isEmpty() ? text : WithPicture(tag, text), rect, id);
}

void CMToolTip::AddBitmapTool(const CWnd* window, const QString& text, const QString& resource, ColorRef mask,
                              CSize size, const CRect& rect, int id) {
    if (size.IsEmpty())
        size = LoadBitmapResource(resource).GetSize();
    const QString tag = Format("<bmp idres=%s mask=0x%X width=%d height=%d>", resource, mask, size.cx, size.cy);
    AddTool(window, WithPicture(tag, text), rect, id);
}

std::optional<CMToolTipItem> CMToolTip::FindTool(const CWnd* window, const ToolFilter& matches) const {
    const auto tools = m_tools.find(KeyOf(window));
    if (tools == m_tools.end())
        return std::nullopt;
    const auto found = std::ranges::find_if(tools->second, matches);
    return found == tools->second.end() ? std::nullopt : std::optional(*found);
}

std::optional<CMToolTipItem> CMToolTip::GetTool(const CWnd* window, int id) const {
    return FindTool(window, [id](const CMToolTipItem& tool) { return tool.id == id; });
}

std::optional<CMToolTipItem> CMToolTip::GetToolByRect(const CWnd* window, const CRect& rect) const {
    return FindTool(window, [&rect](const CMToolTipItem& tool) { return tool.rect == rect; });
}

std::optional<CMToolTip::Tool> CMToolTip::FindToolAt(CPoint screenPoint) const {
    const CWnd* window = WindowFromPoint(screenPoint);
    if (const CWnd* parent = window ? window->GetParent() : nullptr;
        parent && parent->IsChild(window) && parent->GetClassName().endsWith("ComboBox"))
        window = parent;
    if (!window || !window->IsWindowEnabled())
        return std::nullopt;
    const CPoint point = window->ScreenToClient(screenPoint);
    const auto item = FindTool(window, [point](const CMToolTipItem& tool) { return tool.rect.Contains(point); });
    if (const auto found = item ? item : GetToolByRect(window, {}))
        return Tool{window, *found};
    return std::nullopt;
}

CMToolTipItem* CMToolTip::FindItem(const CWnd* window, int id) {
    if (const auto tools = m_tools.find(KeyOf(window)); tools != m_tools.end())
        for (CMToolTipItem& tool : tools->second)
            if (tool.id == id)
                return &tool;
    return nullptr;
}

void CMToolTip::SetToolRect(const CWnd* window, int id, const CRect& rect) {
    if (CMToolTipItem* tool = FindItem(window, id))
        tool->rect = rect;
}

void CMToolTip::SetToolText(const QString& text, const CWnd* window, int id) {
    if (CMToolTipItem* tool = FindItem(window, id))
        tool->text = text;
}

void CMToolTip::RemoveTool(const CWnd* window, int id) {
    std::erase_if(m_tools[KeyOf(window)], [id](const CMToolTipItem& tool) { return tool.id == id; });
}

void CMToolTip::RemoveTool(const CWnd* window, const CRect& rect) {
    std::erase_if(m_tools[KeyOf(window)], [&rect](const CMToolTipItem& tool) { return tool.rect == rect; });
}

void CMToolTip::RemoveTools(const CWnd* window) {
    m_tools.erase(KeyOf(window));
}

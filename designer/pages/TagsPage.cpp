#include "designer/pages/TagsPage.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/WndLayout.h"
#include "designer/base/DesignerOptions.h"
#include "designer/base/DesignerTheme.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kButtonWidth = 51;

// Of the current page.
std::vector<CGfxObject*> GetTaggedObjects() {
    std::vector<CGfxObject*> objects;
    if (CDesignPage* page = GetCurrentPage())
        page->CollectTagged(&objects);
    return objects;
}

// Where the coordinates of an object, which may lie inside groups, have their origin.
std::optional<GfxPointF> FindOrigin(const GfxObjectList& objects, const CGfxObject* wanted) {
    for (const auto& object : objects) {
        if (object.get() == wanted)
            return GfxPointF{};
        const auto* group = dynamic_cast<const CGfxGroup*>(object.get());
        if (const std::optional<GfxPointF> inner = group ? FindOrigin(group->GetObjects(), wanted) : std::nullopt)
            return GfxPointF{group->GetPosition().x + inner->x, group->GetPosition().y + inner->y};
    }
    return std::nullopt;
}

void SelectTaggedObject(int row) {
    const std::vector<CGfxObject*> tagged = GetTaggedObjects();
    if (row < 0 || row >= std::ssize(tagged))
        return;
    CDesignPage& page = *GetCurrentPage();
    page.GetSelection().Clear();
    page.GetSelection().AddWithOffset(tagged[row], FindOrigin(page.GetObjects(), tagged[row]).value_or(GfxPointF{}));
    UpdatePageBarsOfCurrent();
    RedrawEditorWnd();
}

} // namespace

bool CTagsPage::OnCreate() {
    AddTitle("Tags", 0, kTitle);
    AddField(
        kTag, {}, [this](double) { OnTagTyped(); }, EditStyle::Left | Style::Disabled);
    AddButton(kAction, {}, {}, [this] { StoreTag(); })->ShowWindow(false);
    m_list.SetBackgroundColor(g_PanelColors.back);
    m_list.Create(this, kList);
    m_list.SetFont(CFont::Small());
    const auto showTags = [](bool on) {
        g_ShowTags = on;
        RedrawEditorWnd();
    };
    AddToggle(kShowTags, "Show tags", {}, showTags, ButtonStyle::MultiLine)->SetCheck(g_ShowTags);
    return true;
}

void CTagsPage::RecalcLayout() {
    CWndLayout layout(this);
    const int listWidth = std::max(layout.GetWidth() - kButtonWidth - 1, 0);
    layout.AddItem(kTitle, 0, 0, layout.GetWidth(), 14);
    layout.AddItem(kTag, 0, 16, listWidth, 14);
    layout.AddItem(kList, 0, 30, listWidth, layout.GetHeight() - 30);
    layout.AddItem(kAction, listWidth + 1, 16, kButtonWidth, 16);
    layout.AddItem(kShowTags, listWidth + 1, 54, kButtonWidth - 1, 32);
}

void CTagsPage::ReadSelection() {
    const CGfxObject* selected = GetSelection().GetFirst();
    int selectedRow = -1;
    m_tags.clear();
    for (const CGfxObject* object : GetTaggedObjects()) {
        if (object == selected)
            selectedRow = int(m_tags.size());
        m_tags << object->GetTag();
    }
    m_list.Refresh();
    m_list.SetCurSel(selectedRow);
    EnableDlgItem(this, kTag, selected != nullptr);
    ShowText(kTag, selected ? selected->GetTag() : QString());
    ShowItems({kAction}, false);
}

intptr_t CTagsPage::OnNotify(NotifyHeader& record) {
    auto* event = record.As<CMListNotify>();
    if (!event)
        return 0;
    if (event->code == CMListNotifyCode::GetRowHeight)
        event->result = kRowHeight;
    else if (event->code == CMListNotifyCode::GetRowCount)
        event->result = int(m_tags.size());
    else if (event->code == CMListNotifyCode::DrawRow)
        DrawRow(*event);
    else if (event->code == CMListNotifyCode::SelectionChanged && event->how != SelectedBy::Program)
        SelectTaggedObject(event->row);
    else
        return 0;
    return 1;
}

void CTagsPage::DrawRow(const CMListNotify& row) const {
    const ColorRef inversion = row.selected ? 0xFFFFFF : 0;
    row.dc->FillSolidRect(row.rect, g_PanelColors.back ^ inversion);
    row.dc->SetTextColor(g_PanelColors.text ^ inversion);
    row.dc->DrawText(m_tags.value(row.row), row.rect.Deflated(4, 1, 0, 0),
                     TextFormat::SingleLine | TextFormat::NoPrefix);
}

void CTagsPage::OnTagTyped() {
    const bool isTagged = m_list.GetCurSel() >= 0;
    const bool isEmpty = GetDlgItemText(kTag).isEmpty();
    ShowText(kAction, isEmpty ? "Clear" : isTagged ? "Change" : "Add Tag");
    ShowItems({kAction}, isTagged || !isEmpty);
}

void CTagsPage::StoreTag() {
    if (CGfxObject* object = GetSelection().GetFirst(); object && object->GetTag() != GetDlgItemText(kTag))
        object->SetTag(GetDlgItemText(kTag));
    RedrawEditorWnd();
    ReadSelection();
}

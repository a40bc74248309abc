#include "designer/treelist/MTree.h"

#include "common/kit/InPlaceEdit.h"

CMTree::CMTree() : CMFlatBorder(this) {
    m_root.SetFlag(CMTreeItem::kExpanded, true);
    EnableDoubleClicks();
}

bool CMTree::Create(CWnd* parent, int id, const CRect& rect, uint32_t style, uint32_t exStyle) {
    m_root.Measure();
    return CreateWnd({}, style | Style::Child, rect, parent, id, exStyle);
}

void CMTree::OnDestroy() {
    EndPress();
    m_columns.clear();
}

int CMTree::InsertColumn(const QString& title, int format, int width, const QString& tooltip) {
    const uint32_t alignment = uint32_t(format) & (TextFormat::Center | TextFormat::Right);
    m_columns.push_back({title, width, alignment, 0, format < 0, tooltip});
    Update();
    return int(m_columns.size());
}

void CMTree::SetColumnWidth(int column, int width) {
    m_columns.at(size_t(column)).width = std::max(width, 0);
    Update();
}

void CMTree::SetImageList(const QString& resource, int imageWidth) {
    m_images = LoadBitmapResource(resource);
    m_imageWidth = imageWidth;
}

intptr_t CMTree::Notify(MTreeNotify& record, int code) {
    return IsWindow() && !HasStyle(MTreeStyle::NoNotify) ? SendNotify(record, code) : 0;
}

intptr_t CMTree::Notify(int code, CMTreeItem* item) {
    MTreeNotify record;
    record.item = item;
    return Notify(record, code);
}

void CMTree::NotifyExpansion(CMTreeItem& item, bool expand) {
    Notify(expand ? MTreeNotify::kExpanding : MTreeNotify::kCollapsing, &item);
}

void CMTree::Adopt(CMTreeItem& item) {
    item.m_id = ++m_lastId;
    item.Measure();
    for (int index = 0; index < item.GetChildCount(); ++index)
        Adopt(*item.GetChildItem(index));
}

int CMTree::InsertItem(CMTreeItem* parent, std::unique_ptr<CMTreeItem> item) {
    return InsertItemAtIndex(parent, std::move(item), std::numeric_limits<int>::max());
}

int CMTree::InsertItemAt(std::unique_ptr<CMTreeItem> item, int parentId, int afterId) {
    CMTreeItem* const parent = FindItem(parentId);
    if (!parent)
        return kNoItem;
    if (afterId == kLast || afterId == kFirst)
        return InsertItemAtIndex(parent, std::move(item), afterId == kLast ? parent->GetChildCount() : 0);
    const int after = parent->IndexOfChild(parent->FindItem(afterId));
    return after < 0 ? kNoItem : InsertItemAtIndex(parent, std::move(item), after + 1);
}

int CMTree::InsertItemAtIndex(CMTreeItem* parent, std::unique_ptr<CMTreeItem> item, int index) {
    CMTreeItem& owner = parent ? *parent : m_root;
    Adopt(*item);
    const int id = item->GetId();
    owner.InsertChild(std::clamp(index, 0, owner.GetChildCount()), std::move(item));
    Update();
    return id;
}

void CMTree::SetItemText(CMTreeItem& item, const QString& text, int cell) {
    item.SetText(cell, text);
    item.Measure();
    Update();
}

bool CMTree::DeleteItem(int id) {
    CMTreeItem* const item = FindItem(id);
    CMTreeItem* const parent = item ? item->GetParentItem() : nullptr;
    if (!parent)
        return false;
    const bool heldSelection = item->FindItem(m_selectedId);
    CMTreeItem* const previous = parent->GetChildItem(parent->IndexOfChild(item) - 1);
    DeleteTreeNode(item);
    Update();
    if (heldSelection)
        SelectItem(previous ? previous : parent);
    return true;
}

void CMTree::DeleteAllItems() {
    SelectItem(nullptr, false, false);
    m_root.ClearChildren();
    m_root.SetFlag(CMTreeItem::kExpanded, true);
    Update();
}

bool CMTree::MoveItem(CMTreeItem& item, CMTreeItem& parent, int afterId) {
    const bool moved = MoveTreeNode(&item, &parent, afterId == kFirst ? &parent : parent.FindItem(afterId));
    Update();
    return moved;
}

void CMTree::SelectItem(CMTreeItem* item, bool repaint, bool notify) {
    const int id = item ? item->GetId() : kNoItem;
    if (id == m_selectedId)
        return;
    if (CMTreeItem* previous = GetSelectedItem())
        previous->SetSelected(false);
    m_selectedId = id;
    if (item)
        item->SetSelected(true);
    if (repaint)
        Update();
    if (item)
        EnsureVisible(*item);
    OnSelectionChanged();
    if (notify)
        Notify(MTreeNotify::kSelectionChanged, item);
}

void CMTree::ExpandItem(CMTreeItem& item, bool expand) {
    if (item.IsExpanded() == expand || (expand && !item.CanExpand()))
        return;
    NotifyExpansion(item, expand);
    item.SetExpanded(expand);
    Update();
}

void CMTree::ExpandChildren(int id, bool expand) {
    CMTreeItem* const item = FindItem(id);
    if (!item)
        return;
    const uint32_t style = std::exchange(m_treeStyle, m_treeStyle | MTreeStyle::Frozen);
    for (int index = 0; index < item->GetChildCount(); ++index)
        ExpandItem(*item->GetChildItem(index), expand);
    ExpandItem(*item, expand);
    m_treeStyle = style;
    Update();
}

void CMTree::BeginLabelEdit(const CRect& rect, const QString& text) {
    m_editor = CMInPlaceEdit::Open(
        this, {.rect = rect, .style = Style::Border, .id = kEditor, .text = text, .firstKey = Key::Space});
}

void CMTree::EndLabelEdit() {
    if (auto* editor = m_editor.As<CMInPlaceEdit>())
        editor->EndEdit(Key::Return);
}

intptr_t CMTree::OnNotify(NotifyHeader& record) {
    const auto* edit = record.As<InPlaceEditNotify>();
    CMTreeItem* const item = FindItem(m_editedId);
    if (!edit || !item || edit->text == item->GetText(0))
        return 0;
    MTreeNotify change;
    change.item = item;
    change.text = edit->text;
    if (Notify(change, MTreeNotify::kEndLabelEdit) == 0 && FindItem(m_editedId)) {
        SetItemText(*item, change.text);
        Notify(change, MTreeNotify::kLabelEdited);
    }
    return 0;
}

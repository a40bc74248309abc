#include "designer/commands/CommandWork.h"

namespace {

// The selected objects that lie directly on the page, and so have a place in its order.
std::vector<CGfxObject*> GetSelectedOnPage(const CDesignPage& page) {
    std::vector<CGfxObject*> objects = page.GetSelection().GetObjects();
    std::erase_if(objects, [&](const CGfxObject* object) { return FindObjectIndex(page.GetObjects(), object) < 0; });
    return objects;
}

// Takes the objects, in turn, each to the index that `getTarget` gives for its present one.
bool Reorder(GfxObjectList& list, const std::vector<CGfxObject*>& objects, const std::function<int(int)>& getTarget) {
    const std::vector<const CGfxObject*> before = ObjectsOf(list);
    for (const CGfxObject* object : objects) {
        const int from = FindObjectIndex(list, object);
        const int to = std::clamp(getTarget(from), 0, int(list.size()) - 1);
        std::unique_ptr<CGfxObject> taken = std::move(list[size_t(from)]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(taken));
    }
    return ObjectsOf(list) != before;
}

std::vector<CGfxObject*> Reversed(std::vector<CGfxObject*> objects) {
    std::ranges::reverse(objects);
    return objects;
}

// Lines the other objects up with the last selected one. `side` is 0 for the near edge and 1 for the far one.
bool Align(CDesignPage& page, bool vertically, float side) {
    const auto getEdge = [&](const CSelectionItem& item) {
        const GfxRectF bounds = item.GetShapeBounds();
        return vertically ? bounds.y + side * bounds.height : bounds.x + side * bounds.width;
    };
    const std::span items(page.GetSelection().GetItems());
    const float edge = getEdge(items.back());
    bool placed = false;
    for (const CSelectionItem& item : items.first(items.size() - 1)) {
        if (item.object->IsLocked())
            continue;
        const float distance = edge - getEdge(item);
        item.object->MoveBy(vertically ? 0 : distance, vertically ? distance : 0);
        placed = true;
    }
    return placed;
}

} // namespace

bool Commands::Delete(CDesignPage& page) {
    const CSelection doomed = std::exchange(page.GetSelection(), {});
    std::erase_if(page.GetObjects(), [&](const auto& object) { return doomed.IndexOf(object.get()) >= 0; });
    return true;
}

bool Commands::Move(CDesignPage& page, const MoveParams& params) {
    for (CGfxObject* object : page.GetSelection().GetUnlockedObjects())
        object->MoveBy(params.dx, params.dy);
    return true;
}

bool Commands::Duplicate(CDesignPage& page, const MoveParams& params) {
    CSelection& selection = page.GetSelection();
    for (int index = 0; index < selection.GetCount(); ++index) {
        const CSelectionItem item = selection.GetItem(index);
        if (item.object->IsLocked())
            continue;
        // The copy of a group's child lies on the page, so it needs the group's position too.
        CGfxObject* copy = page.AppendObject(item.object->Clone());
        copy->MoveBy(item.offset.x + params.dx, item.offset.y + params.dy);
        selection.ReplaceAt(index, copy);
    }
    return true;
}

bool Commands::Scale(CDesignPage& page, const ScaleParams& params) {
    ScaleObjects(page.GetSelection().GetObjects(), params.sx, params.sy, params.origin);
    return true;
}

bool Commands::BringToFront(CDesignPage& page) {
    int place = page.GetObjectCount();
    return Reorder(page.GetObjects(), Reversed(GetSelectedOnPage(page)), [&](int) { return --place; });
}

bool Commands::SendToBack(CDesignPage& page) {
    int place = 0;
    return Reorder(page.GetObjects(), GetSelectedOnPage(page), [&](int) { return place++; });
}

bool Commands::MoveUp(CDesignPage& page) {
    return Reorder(page.GetObjects(), Reversed(GetSelectedOnPage(page)), [](int index) { return index + 1; });
}

bool Commands::MoveDown(CDesignPage& page) {
    return Reorder(page.GetObjects(), GetSelectedOnPage(page), [](int index) { return index - 1; });
}

QString Commands::CheckGroup(const CDesignPage& page) {
    if (page.GetSelection().GetCount() < 2)
        return "Cannot group less than 2 Objects!";
    return FindObjectIndex(page.GetObjects(), page.GetSelection().GetLast()) < 0 ? "Cannot locate object!" : "";
}

bool Commands::Group(CDesignPage& page) {
    CSelection& selection = page.GetSelection();
    GfxPointF origin = selection.GetLast()->GetPosition();
    for (const CGfxObject* object : GetSelectedOnPage(page))
        origin = {std::min(origin.x, object->GetPosition().x), std::min(origin.y, object->GetPosition().y)};

    GfxObjectList& objects = page.GetObjects();
    const auto place = objects.begin() + FindObjectIndex(objects, selection.GetLast());
    auto* const group = static_cast<CGfxGroup*>(objects.insert(place, std::make_unique<CGfxGroup>())->get());
    group->SetPosition(origin.x, origin.y);
    for (auto& object : objects) {
        if (selection.IndexOf(object.get()) >= 0) {
            object->MoveBy(-origin.x, -origin.y);
            group->AddChild(std::move(object));
        }
    }
    std::erase(objects, nullptr);
    selection.SelectOnly(group);
    return true;
}

QString Commands::CheckUngroup(const CDesignPage& page) {
    const CGfxObject* first = page.GetSelection().GetFirst();
    if (first->GetType() != GfxObjectType::Group)
        return "Select Group only!";
    return FindObjectIndex(page.GetObjects(), first) < 0 ? "Cannot locating object!" : "";
}

bool Commands::Ungroup(CDesignPage& page) {
    CSelection& selection = page.GetSelection();
    GfxObjectList& objects = page.GetObjects();
    const int place = FindObjectIndex(objects, selection.GetFirst());
    GfxObjectList children = static_cast<CGfxGroup*>(selection.GetFirst())->ReleaseChildren();
    selection.Clear();
    for (const auto& child : children)
        selection.Add(child.get());
    objects.erase(objects.begin() + place);
    InsertObjects(objects, size_t(place), std::move(children));
    return true;
}

bool Commands::AlignLeft(CDesignPage& page) {
    return Align(page, false, 0);
}

bool Commands::AlignTop(CDesignPage& page) {
    return Align(page, true, 0);
}

bool Commands::AlignRight(CDesignPage& page) {
    return Align(page, false, 1);
}

bool Commands::AlignBottom(CDesignPage& page) {
    return Align(page, true, 1);
}

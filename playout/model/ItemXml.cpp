#include "playout/model/ItemXml.h"

#include "common/foundation/XmlNode.h"
#include "playout/model/BlockItem.h"
#include "playout/model/EventItems.h"

namespace {

ItemKind KindOfEvent(ItemEventCode code) {
    switch (code) {
    case ItemEventCode::Stop:
        return ItemKind::Stop;
    case ItemEventCode::Wait:
        return ItemKind::Wait;
    case ItemEventCode::CgShow:
    case ItemEventCode::CgClear:
        return ItemKind::Cg;
    case ItemEventCode::GpiOut:
        return ItemKind::GpiOut;
    case ItemEventCode::Tcp:
        return ItemKind::Tcp;
    case ItemEventCode::DtmfTone:
        return ItemKind::DtmfTone;
    }
    return ItemKind::Unknown;
}

ItemKind KindOfElement(const CXmlNode& element) {
    const ItemKind kind = element.GetName() == "Obj" ? ItemKind(element.GetAttributeInt("Type", int(ItemKind::Unknown)))
                                                     : ItemKindFromTypeName(element.GetName());
    return kind == ItemKind::Event ? KindOfEvent(ItemEventCode(element.GetAttributeInt("Event", -1))) : kind;
}

} // namespace

ItemList ReadItemsXml(const CXmlNode& element, ItemXml form) {
    ItemList items;
    for (const auto& child : element.GetChildren()) {
        if (ItemPtr item = CreateItemByKind(KindOfElement(*child))) {
            item->ReadXml(*child, form);
            items.push_back(std::move(item));
        }
    }
    return items;
}

void WriteItemsXml(CXmlNode& element, std::span<const CPlayItem* const> items, ItemXml form) {
    for (const CPlayItem* item : items)
        item->WriteXml(*element.AddChild("Obj"), form);
}

void WriteChildrenXml(CXmlNode& element, const CBlockItem& block, ItemXml form) {
    for (int index = 0; const CPlayItem* item = block.GetItem(index); ++index)
        item->WriteXml(*element.AddChild("Obj"), form);
}

#include "playout/automation/MosMessages.h"

#include "common/foundation/Text.h"
#include "playout/model/ItemXml.h"
#include "playout/model/OptionalAttributes.h"

namespace {

CXmlNode MakeAction(const QString& operation, const MosTarget* target = nullptr) {
    CXmlNode action("ElementAction");
    action.SetAttribute("operation", operation);
    if (target) {
        CXmlNode& element = *action.AddChild("target");
        WriteUnlessEmpty(element, "Into", target->into);
        WriteUnlessEmpty(element, "After", target->after);
    }
    return action;
}

MosElement WithSourceIds(CXmlNode action, const QStringList& ids) {
    if (ids.isEmpty())
        return {};
    CXmlNode& sources = *action.AddChild("sources");
    for (const QString& id : ids)
        sources.AddChild("Src")->SetAttribute("itemID", id);
    return action;
}

} // namespace

MosElement BuildRoCtrl(const QString& command, const QString& itemId) {
    if (command.isEmpty())
        return {};
    CXmlNode message("roCtrl");
    WriteUnlessEmpty(*message.AddChild("command", command), "itemID", itemId);
    return message;
}

MosElement BuildDeleteAction(const QStringList& ids) {
    return WithSourceIds(MakeAction("DELETE"), ids);
}

MosElement BuildMoveAction(const QStringList& ids, const MosTarget& target) {
    return WithSourceIds(MakeAction("MOVE", &target), ids);
}

MosElement BuildInsertAction(std::span<const CPlayItem* const> items, const MosTarget& target) {
    if (items.empty())
        return {};
    CXmlNode action = MakeAction("INSERT", &target);
    WriteItemsXml(*action.AddChild("sources"), items, ItemXml::WithIds);
    return action;
}

MosElement BuildPropertiesAction(const QString& itemId, const QStringList& names, const QStringList& values) {
    CNameValueList pairs;
    for (qsizetype index = 0; index < std::min(names.size(), values.size()); ++index)
        pairs.Add(names[index], values[index]);
    return BuildPropertiesActionList(itemId, pairs);
}

MosElement BuildPropertiesActionList(const QString& itemId, const CNameValueList& values) {
    if (itemId.isEmpty())
        return {};
    const MosPropertyEntry entry{itemId, values};
    return BuildPropertiesActionMulti({&entry, 1});
}

MosElement BuildPropertiesActionMulti(std::span<const MosPropertyEntry> entries) {
    if (entries.empty())
        return {};
    CXmlNode action = MakeAction("PROPERTIES");
    for (const MosPropertyEntry& entry : entries) {
        CXmlNode& target = *action.AddChild("target");
        target.SetAttribute("ID", entry.itemId);
        for (const auto& [name, value] : entry.values)
            target.SetAttribute(name, value);
        if (entry.insideEvents)
            target.AddClone(*entry.insideEvents);
    }
    return action;
}

MosTarget ReadActionTarget(const CXmlNode& action) {
    const CXmlNode* target = action.FindChild("target");
    return target ? MosTarget{target->GetAttribute("Into"), target->GetAttribute("After")} : MosTarget();
}

QStringList ReadActionSourceIds(const CXmlNode& action) {
    QStringList ids;
    for (const CXmlNode* sources : action.FindChildren("sources")) {
        for (const CXmlNode* source : sources->FindChildren("Src"))
            ids.append(source->GetAttribute("itemID"));
    }
    return ids;
}

std::vector<MosPropertyEntry> ReadActionProperties(const CXmlNode& action) {
    std::vector<MosPropertyEntry> entries;
    for (const CXmlNode* target : action.FindChildren("target")) {
        MosPropertyEntry entry;
        for (const auto& [name, value] : target->GetAttributes()) {
            if (EqualsNoCase(name, "ID"))
                entry.itemId = value;
            else
                entry.values.Add(name, value);
        }
        if (const CXmlNode* events = target->FindElement("InE"))
            entry.insideEvents = *events;
        if (!entry.itemId.isEmpty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

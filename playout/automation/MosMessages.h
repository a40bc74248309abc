#pragma once

#include "common/foundation/XmlNode.h"
#include "common/tree/NameValueList.h"
#include "playout/model/PlayItem.h"

// The elements that tell of a command or an edit; docs/network.md shows each. A builder gives nothing when there is
// nothing to say.

using MosElement = std::optional<CXmlNode>;

// Where items go: ids as text, either of which may be empty. After equal to Into means at the front.
struct MosTarget {
    QString into;
    QString after;
};

struct MosPropertyEntry {
    QString itemId;
    CNameValueList values;
    std::optional<CXmlNode> insideEvents;
};

MosElement BuildRoCtrl(const QString& command, const QString& itemId = {});
MosElement BuildDeleteAction(const QStringList& ids);
MosElement BuildMoveAction(const QStringList& ids, const MosTarget& target);
MosElement BuildInsertAction(std::span<const CPlayItem* const> items, const MosTarget& target);
// One target for one item, with as many pairs as the shorter list has; or one target for each entry.
MosElement BuildPropertiesAction(const QString& itemId, const QStringList& names, const QStringList& values);
MosElement BuildPropertiesActionList(const QString& itemId, const CNameValueList& values);
MosElement BuildPropertiesActionMulti(std::span<const MosPropertyEntry> entries);

// The parts of a received "ElementAction".
MosTarget ReadActionTarget(const CXmlNode& action);
QStringList ReadActionSourceIds(const CXmlNode& action);
std::vector<MosPropertyEntry> ReadActionProperties(const CXmlNode& action);

#include "graphics/objects/Fields.h"

#include "common/foundation/StorageNode.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/GfxGeometry.h"
#include "graphics/objects/StoredPath.h"

#include <cmath>

namespace {

// The key of a file reference's relative form.
class CRelativeKey {
public:
    explicit CRelativeKey(FieldKey key) : m_node(QByteArray(key.node) + 'R'), m_xml(QByteArray(key.xml) + 'R') {}

    operator FieldKey() const { return {m_node.constData(), m_xml.constData()}; }

private:
    QByteArray m_node;
    QByteArray m_xml;
};

} // namespace

// Null when there is nothing to read from.
const char* CFieldReader::Name(FieldKey key) const {
    return m_node ? key.node : m_element ? key.xml : nullptr;
}

CFieldReader CFieldReader::Child(FieldKey key) const {
    const char* name = Name(key);
    if (!name)
        return *this;
    return m_isXml ? CFieldReader(m_element->FindChild(name), m_folder)
                   : CFieldReader(m_node->FindChild(name), m_folder);
}

std::vector<CFieldReader> CFieldReader::List(const char* nodePrefix, const char* xmlName) const {
    std::vector<CFieldReader> entries;
    if (m_element) {
        for (const CXmlNode* child : m_element->FindChildren(xmlName))
            entries.emplace_back(child, m_folder);
    } else if (m_node) {
        while (const CStorageNode* child = m_node->FindChild(nodePrefix + std::to_string(entries.size())))
            entries.emplace_back(child, m_folder);
    }
    return entries;
}

bool CFieldReader::Get(FieldKey key, bool fallback) const {
    return m_isXml ? Get(key, int32_t{fallback}) != 0 : Get(key, uint8_t{fallback}) != 0;
}

uint8_t CFieldReader::Get(FieldKey key, uint8_t fallback) const {
    return m_node && key.node ? m_node->GetByte(key.node, fallback) : static_cast<uint8_t>(Get(key, int32_t{fallback}));
}

uint16_t CFieldReader::Get(FieldKey key, uint16_t fallback) const {
    return m_node && key.node ? m_node->GetWord(key.node, fallback)
                              : static_cast<uint16_t>(Get(key, int32_t{fallback}));
}

int32_t CFieldReader::Get(FieldKey key, int32_t fallback) const {
    const char* name = Name(key);
    if (!name)
        return fallback;
    return m_isXml ? m_element->GetAttributeInt(name, fallback) : m_node->GetInt(name, fallback);
}

uint32_t CFieldReader::Get(FieldKey key, uint32_t fallback) const {
    return static_cast<uint32_t>(Get(key, static_cast<int32_t>(fallback)));
}

float CFieldReader::Get(FieldKey key, float fallback) const {
    const double value = m_node && key.node ? m_node->GetFloat(key.node, fallback) : Get(key, double{fallback});
    return std::isfinite(value) ? LimitExtent(value) : fallback;
}

double CFieldReader::Get(FieldKey key, double fallback) const {
    const char* name = Name(key);
    if (!name)
        return fallback;
    const double value = m_isXml ? m_element->GetAttributeDouble(name, fallback) : m_node->GetDouble(name, fallback);
    return std::isfinite(value) ? value : fallback;
}

QString CFieldReader::Get(FieldKey key, const QString& fallback) const {
    const char* name = Name(key);
    if (!name)
        return fallback;
    return m_isXml ? m_element->GetAttribute(name, fallback) : m_node->GetWString(name, fallback);
}

void CFieldReader::Optional(FieldKey key, ShortNumber<int32_t> value) const {
    value.number = m_isXml ? Get(key, int32_t{0}) : static_cast<int16_t>(Get(key, uint16_t{0}));
}

void CFieldReader::Always(FieldKey key, NarrowText<QString> value, const QString& fallback) const {
    value.text = m_node && key.node ? m_node->GetString(key.node, fallback) : Get(key, fallback);
}

void CFieldReader::Always(FieldKey key, HexNumber<uint32_t> value) const {
    value.number = m_element && key.xml ? m_element->GetAttributeHex(key.xml) : Get(key, uint32_t{0});
}

void CFieldReader::Path(FieldKey key, QString& path) const {
    path = Get(key, QString());
    ResolveStoredPath(path, Get(CRelativeKey(key), QString()), m_folder);
}

void CFieldReader::Content(const char* nodeKey, QString& text, const QString& fallback) const {
    text = m_element && !m_element->GetText().isEmpty() ? m_element->GetText() : Get({nodeKey}, fallback);
}

CFieldWriter CFieldWriter::Child(FieldKey key) const {
    if (m_node && key.node)
        return {*m_node->AddChild(key.node), m_folder};
    if (m_element && key.xml)
        return {*m_element->AddChild(key.xml), m_folder};
    return *this;
}

CFieldWriter CFieldWriter::ListEntry(const char* nodePrefix, size_t index, const char* xmlName) const {
    return Child({(nodePrefix + std::to_string(index)).c_str(), xmlName});
}

void CFieldWriter::Always(FieldKey key, bool value) const {
    Always(key, uint8_t{value});
}

void CFieldWriter::Always(FieldKey key, uint8_t value) const {
    if (m_node && key.node)
        m_node->PutByte(key.node, value);
    else
        Always(key, int32_t{value});
}

void CFieldWriter::Always(FieldKey key, uint16_t value) const {
    if (m_node && key.node)
        m_node->PutWord(key.node, value);
    else
        Always(key, int32_t{value});
}

void CFieldWriter::Always(FieldKey key, int32_t value) const {
    if (m_node && key.node)
        m_node->PutInt(key.node, value);
    else if (m_element && key.xml)
        m_element->SetAttributeInt(key.xml, value);
}

void CFieldWriter::Always(FieldKey key, uint32_t value) const {
    if (m_node && key.node)
        m_node->PutDword(key.node, value);
    else if (m_element && key.xml)
        m_element->SetAttributeUInt(key.xml, value);
}

void CFieldWriter::Always(FieldKey key, float value) const {
    if (m_node && key.node)
        m_node->PutFloat(key.node, value);
    else
        Always(key, double{value});
}

void CFieldWriter::Always(FieldKey key, double value) const {
    if (m_node && key.node)
        m_node->PutDouble(key.node, value);
    else if (m_element && key.xml)
        m_element->SetAttributeDouble(key.xml, value);
}

void CFieldWriter::Always(FieldKey key, const QString& value) const {
    if (m_node && key.node)
        m_node->PutWString(key.node, value);
    else if (m_element && key.xml)
        m_element->SetAttribute(key.xml, value);
}

void CFieldWriter::Always(FieldKey key, NarrowText<const QString> value) const {
    if (m_node && key.node)
        m_node->PutString(key.node, value.text);
    else
        Always(key, value.text);
}

void CFieldWriter::Always(FieldKey key, HexNumber<const uint32_t> value) const {
    if (m_element && key.xml)
        m_element->SetAttributeHex(key.xml, value.number);
    else
        Always(key, value.number);
}

void CFieldWriter::Optional(FieldKey key, NarrowText<const QString> value) const {
    if (!value.text.isEmpty())
        Always(key, value);
}

void CFieldWriter::Optional(FieldKey key, ShortNumber<const int32_t> value) const {
    if (IsXml())
        Optional(key, value.number);
    else if (value.number != 0)
        Always(key, static_cast<uint16_t>(value.number));
}

void CFieldWriter::Path(FieldKey key, const QString& path) const {
    Optional(key, path);
    StoreRelativePath(CRelativeKey(key), path);
}

void CFieldWriter::StoreRelativePath(FieldKey key, const QString& path) const {
    Optional(key, RelativeStoredPath(path, m_folder));
}

void CFieldWriter::Content(const char* nodeKey, const QString& text, const QString& fallback) const {
    if (text.isEmpty() || text == fallback)
        return;
    if (m_element)
        m_element->SetText(text);
    else
        m_node->PutWString(nodeKey, text);
}

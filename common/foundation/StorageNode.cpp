#include "common/foundation/StorageNode.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/Text.h"

namespace {

// Below this a plain search is as fast as an index.
constexpr size_t kMinIndexedChildren = 32;

template <class T>
QByteArray Encode(T value) {
    CByteWriter writer;
    writer.Write(value);
    return writer.GetBytes();
}

template <class T>
T Decode(const QByteArray& data, T fallback) {
    constexpr qsizetype kMinSize = std::is_integral_v<T> ? 1 : sizeof(T);
    if (data.size() < kMinSize)
        return fallback;
    char field[sizeof(T)] = {};
    std::copy_n(data.constData(), std::min<qsizetype>(data.size(), sizeof(T)), field);
    return qFromLittleEndian<T>(field);
}

} // namespace

CStorageNode* CStorageNode::AddChild(StorageName name) {
    return Adopt(std::make_unique<CStorageNode>(std::move(name)));
}

CStorageNode* CStorageNode::Adopt(std::unique_ptr<CStorageNode> child) {
    CStorageNode* added = m_children.emplace_back(std::move(child)).get();
    if (m_index) {
        m_index->try_emplace(added->m_name, added);
    } else if (m_children.size() >= kMinIndexedChildren) {
        m_index = std::make_unique<std::unordered_map<std::string_view, CStorageNode*>>();
        for (const auto& node : m_children)
            m_index->try_emplace(node->m_name, node.get());
    }
    return added;
}

CStorageNode* CStorageNode::FindChild(const StorageName& name) const {
    if (m_index) {
        const auto found = m_index->find(name.text);
        return found == m_index->end() ? nullptr : found->second;
    }
    const auto found = std::ranges::find(m_children, name.text, &CStorageNode::m_name);
    return found == m_children.end() ? nullptr : found->get();
}

void CStorageNode::PutByte(StorageName name, uint8_t value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutWord(StorageName name, uint16_t value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutDword(StorageName name, uint32_t value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutInt(StorageName name, int32_t value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutInt64(StorageName name, int64_t value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutBool(StorageName name, bool value) {
    PutByte(std::move(name), value);
}

void CStorageNode::PutFloat(StorageName name, float value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutDouble(StorageName name, double value) {
    PutBlob(std::move(name), Encode(value));
}

void CStorageNode::PutString(StorageName name, const QString& text) {
    PutBlob(std::move(name), ToSystemCodePage(text).append('\0'));
}

void CStorageNode::PutWString(StorageName name, const QString& text) {
    PutBlob(std::move(name), ToUtf16Le(text).append(2, '\0'));
}

void CStorageNode::PutRect(StorageName name, const CRect& rect) {
    PutBlob(std::move(name), Encode(rect.left) + Encode(rect.top) + Encode(rect.right) + Encode(rect.bottom));
}

void CStorageNode::PutBlob(StorageName name, QByteArray bytes) {
    AddChild(std::move(name))->m_data = std::move(bytes);
}

uint8_t CStorageNode::GetByte(const StorageName& name, uint8_t fallback) const {
    return Decode(GetBlob(name), fallback);
}

uint16_t CStorageNode::GetWord(const StorageName& name, uint16_t fallback) const {
    return Decode(GetBlob(name), fallback);
}

uint32_t CStorageNode::GetDword(const StorageName& name, uint32_t fallback) const {
    return Decode(GetBlob(name), fallback);
}

int32_t CStorageNode::GetInt(const StorageName& name, int32_t fallback) const {
    return Decode(GetBlob(name), fallback);
}

int64_t CStorageNode::GetInt64(const StorageName& name, int64_t fallback) const {
    return Decode(GetBlob(name), fallback);
}

bool CStorageNode::GetBool(const StorageName& name, bool fallback) const {
    return GetByte(name, fallback) != 0;
}

float CStorageNode::GetFloat(const StorageName& name, float fallback) const {
    return Decode(GetBlob(name), fallback);
}

double CStorageNode::GetDouble(const StorageName& name, double fallback) const {
    return Decode(GetBlob(name), fallback);
}

QString CStorageNode::GetString(const StorageName& name, const QString& fallback) const {
    const QByteArray data = GetBlob(name);
    if (data.isEmpty())
        return fallback;
    return FromSystemCodePage({data.begin(), std::ranges::find(data, '\0')});
}

QString CStorageNode::GetWString(const StorageName& name, const QString& fallback) const {
    const QByteArray data = GetBlob(name);
    return data.isEmpty() ? fallback : FromUtf16Le(data);
}

CRect CStorageNode::GetRect(const StorageName& name) const {
    const QByteArray data = GetBlob(name);
    CByteReader reader(data);
    return {reader.ReadI32(), reader.ReadI32(), reader.ReadI32(), reader.ReadI32()};
}

QByteArray CStorageNode::GetBlob(const StorageName& name) const {
    const CStorageNode* child = FindChild(name);
    return child ? child->m_data : QByteArray();
}

size_t CStorageNode::GetValueSize(const StorageName& name) const {
    const CStorageNode* child = FindChild(name);
    return child ? static_cast<size_t>(child->m_data.size()) + child->m_unread.size : 0;
}

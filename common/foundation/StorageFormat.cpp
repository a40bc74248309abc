// How a tree of CStorageNode is written and read; docs/stream-storage.md gives the layout.

#include "common/foundation/Bytes.h"
#include "common/foundation/Format.h"
#include "common/foundation/StorageNode.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QBuffer>
#include <QFile>
#include <limits>
#include <numeric>

namespace {

constexpr uint16_t kNameFollows = 0xFFFF;
constexpr size_t kMaxCachedNames = 0xFFFF;
// From here on the first word is no version of ours, but the start of some other kind of file.
constexpr uint32_t kFirstForeignVersion = 256;

std::mutex g_questionMutex;
NewerVersionQuestion g_question;

uint8_t Checksum(const QByteArray& data) {
    return std::accumulate(data.begin(), data.end(), uint8_t{0}, std::bit_xor<uint8_t>());
}

// The caller has checked the size against what the device holds.
bool ReadCheckedData(QIODevice& device, uint32_t size, QByteArray& data) {
    QByteArray block = size > 0 ? device.read(size) : QByteArray();
    char checksum = 0;
    if (block.size() != size || !device.getChar(&checksum) || static_cast<uint8_t>(checksum) != Checksum(block))
        return false;
    data = std::move(block);
    return true;
}

} // namespace

// The open file of a tree whose data is read on demand.
class CStorageSource : public QFile {
public:
    using QFile::QFile;
};

class CStorageWriter {
public:
    // Empty for a tree that could not be read back.
    QByteArray WriteTree(const CStorageNode& root) {
        m_out.WriteU32(CStorageNode::kFormatVersion);
        return WriteNode(root, 1) ? m_out.GetBytes() : QByteArray();
    }

private:
    bool WriteNode(const CStorageNode& node, int depth) {
        if (depth > CStorageNode::kMaxDepth || node.m_unread.source ||
            node.m_name.size() > std::numeric_limits<uint16_t>::max() ||
            node.m_data.size() > std::numeric_limits<uint32_t>::max())
            return false;
        WriteName(node.m_name);
        m_out.WriteU32(static_cast<uint32_t>(node.m_data.size()));
        m_out.WriteBytes(node.m_data);
        m_out.WriteU8(Checksum(node.m_data));
        m_out.WriteU32(static_cast<uint32_t>(node.m_children.size()));
        return std::ranges::all_of(node.m_children, [&](const auto& child) { return WriteNode(*child, depth + 1); });
    }

    void WriteName(const std::string& name) {
        if (const auto cached = m_names.find(name); cached != m_names.end()) {
            m_out.WriteU16(cached->second);
            return;
        }
        m_out.WriteU16(kNameFollows);
        m_out.WriteU16(static_cast<uint16_t>(name.size()));
        m_out.WriteBytes(name);
        if (m_names.size() < kMaxCachedNames)
            m_names.emplace(name, static_cast<uint16_t>(m_names.size()));
    }

    CByteWriter m_out;
    std::unordered_map<std::string_view, uint16_t> m_names;
};

class CStorageReader {
public:
    // With a source, which is the device, the data stays there.
    explicit CStorageReader(QIODevice& device, std::shared_ptr<CStorageSource> source = nullptr)
        : m_device(device), m_size(device.size()), m_source(std::move(source)),
          m_nameBudget(kNameBytesPerByte * m_size) {}

    template <class T>
    bool ReadField(T& value) {
        char field[sizeof(T)];
        if (m_device.read(field, sizeof(T)) != sizeof(T))
            return false;
        value = qFromLittleEndian<T>(field);
        return true;
    }

    bool ReadTree(CStorageNode& root) {
        CStorageNode loaded("");
        if (!ReadNode(loaded, 1) || loaded.m_name != root.m_name)
            return false;
        // Not the name: a parent's index may be viewing it.
        root.m_data = std::move(loaded.m_data);
        root.m_unread = std::move(loaded.m_unread);
        root.m_children = std::move(loaded.m_children);
        root.m_index = std::move(loaded.m_index);
        return true;
    }

private:
    // A small file must not be able to fill the memory by repeating one huge name through the cache.
    static constexpr int64_t kNameBytesPerByte = 64;

    bool ReadNode(CStorageNode& node, int depth) {
        uint32_t childCount = 0;
        if (depth > CStorageNode::kMaxDepth || !ReadName(node.m_name) || !ReadData(node) || !ReadField(childCount))
            return false;
        for (uint32_t i = 0; i < childCount; ++i) {
            auto child = std::make_unique<CStorageNode>("");
            if (!ReadNode(*child, depth + 1))
                return false;
            node.Adopt(std::move(child));
        }
        return true;
    }

    bool ReadName(std::string& name) {
        uint16_t tag = 0;
        if (!ReadField(tag))
            return false;
        if (tag == kNameFollows)
            return ReadNewName(name);
        if (tag >= m_names.size())
            return false;
        name = m_names[tag];
        m_nameBudget -= std::ssize(name);
        return m_nameBudget >= 0;
    }

    bool ReadNewName(std::string& name) {
        uint16_t length = 0;
        if (!ReadField(length) || !Holds(length))
            return false;
        name.resize(length);
        if (m_device.read(name.data(), length) != length)
            return false;
        if (m_names.size() < kMaxCachedNames)
            m_names.push_back(name);
        return true;
    }

    bool ReadData(CStorageNode& node) {
        uint32_t size = 0;
        if (!ReadField(size) || !Holds(size))
            return false;
        if (!m_source || size == 0)
            return ReadCheckedData(m_device, size, node.m_data);
        node.m_unread = {m_source, m_device.pos(), size};
        return m_device.seek(m_device.pos() + size + sizeof(uint8_t));
    }

    bool Holds(int64_t count) const { return count <= m_size - m_device.pos(); }

    QIODevice& m_device;
    const int64_t m_size;
    const std::shared_ptr<CStorageSource> m_source;
    std::vector<std::string> m_names;
    int64_t m_nameBudget;
};

QByteArray CStorageNode::SaveToMemory() const {
    return CStorageWriter().WriteTree(*this);
}

bool CStorageNode::SaveFile(const QString& path) const {
    const QByteArray bytes = SaveToMemory();
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes);
}

bool CStorageNode::LoadFromMemory(QByteArrayView bytes) {
    QByteArray borrowed = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&borrowed);
    buffer.open(QIODevice::ReadOnly);
    CStorageReader reader(buffer);
    uint32_t version = 0;
    return reader.ReadField(version) && version <= kFormatVersion && reader.ReadTree(*this);
}

bool CStorageNode::LoadFile(const QString& path) {
    return OpenFile(path, false);
}

bool CStorageNode::OpenHeaders(const QString& path) {
    return OpenFile(path, true);
}

bool CStorageNode::OpenFile(const QString& path, bool headersOnly) {
    const auto file = std::make_shared<CStorageSource>(ToSystemPath(path));
    if (!FileExists(path) || !file->open(QIODevice::ReadOnly))
        return false;
    CStorageReader reader(*file, headersOnly ? file : nullptr);
    uint32_t version = 0;
    if (!reader.ReadField(version) || version >= kFirstForeignVersion)
        return false;
    return (version <= kFormatVersion || AskLoadNewerVersion(version, kFormatVersion)) && reader.ReadTree(*this);
}

bool CStorageNode::Read() {
    if (!m_unread.source)
        return true;
    if (!m_unread.source->seek(m_unread.offset) || !ReadCheckedData(*m_unread.source, m_unread.size, m_data))
        return false;
    m_unread = {};
    return true;
}

bool CStorageNode::ReadChildrenData() {
    return std::ranges::all_of(m_children, &CStorageNode::Read);
}

void SetNewerVersionQuestion(NewerVersionQuestion question) {
    const std::lock_guard lock(g_questionMutex);
    g_question = std::move(question);
}

bool AskLoadNewerVersion(uint32_t fileVersion, uint32_t knownVersion) {
    std::unique_lock lock(g_questionMutex);
    const NewerVersionQuestion ask = g_question;
    lock.unlock();
    return ask &&
           ask(Format(
               "File is saved in new version stream storage (ver. %d).\nThis program can read version up to ver. %d.\n\nDo you want to try loading this file?",
               fileVersion, knownVersion));
}

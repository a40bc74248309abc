#pragma once

#include "platform/system/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStorageSource;

// The 8-bit name of a node, compared exactly.
struct StorageName {
    StorageName(const char* name) : text(name) {}
    StorageName(std::string name) : text(std::move(name)) {}
    StorageName(const QByteArray& name) : text(name.toStdString()) {}
    StorageName(const QString& name) : text(name.toStdString()) {}

    std::string text;
};

// A node of the stream storage format (docs/stream-storage.md): a name, a block of data and the children it owns.
// A value is a child whose data holds it. Several threads may read a tree that none changes.
class CStorageNode {
public:
    using Children = std::vector<std::unique_ptr<CStorageNode>>;
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr int kMaxDepth = 256;

    explicit CStorageNode(StorageName name) : m_name(std::move(name.text)) {}

    const std::string& GetName() const { return m_name; }
    const QByteArray& GetData() const { return m_data; }

    const Children& GetChildren() const { return m_children; }
    CStorageNode* AddChild(StorageName name);
    // The first direct child of that name, or null.
    CStorageNode* FindChild(const StorageName& name) const;

    // Each appends a child. PutString stores the system code page and PutWString UTF-16LE, both with their NUL.
    void PutByte(StorageName name, uint8_t value);
    void PutWord(StorageName name, uint16_t value);
    void PutDword(StorageName name, uint32_t value);
    void PutInt(StorageName name, int32_t value);
    void PutInt64(StorageName name, int64_t value);
    void PutBool(StorageName name, bool value);
    void PutFloat(StorageName name, float value);
    void PutDouble(StorageName name, double value);
    void PutString(StorageName name, const QString& text);
    void PutWString(StorageName name, const QString& text);
    void PutRect(StorageName name, const CRect& rect);
    void PutBlob(StorageName name, QByteArray bytes);

    // The fallback when the child is missing or has no data. Integers shorter than asked for are zero-extended; a
    // real number that is cut short gives the fallback.
    uint8_t GetByte(const StorageName& name, uint8_t fallback = 0) const;
    uint16_t GetWord(const StorageName& name, uint16_t fallback = 0) const;
    uint32_t GetDword(const StorageName& name, uint32_t fallback = 0) const;
    int32_t GetInt(const StorageName& name, int32_t fallback = 0) const;
    int64_t GetInt64(const StorageName& name, int64_t fallback = 0) const;
    bool GetBool(const StorageName& name, bool fallback = false) const;
    float GetFloat(const StorageName& name, float fallback = 0) const;
    double GetDouble(const StorageName& name, double fallback = 0) const;
    QString GetString(const StorageName& name, const QString& fallback = {}) const;
    QString GetWString(const StorageName& name, const QString& fallback = {}) const;
    // Zeros for what is missing.
    CRect GetRect(const StorageName& name) const;
    // Shares the child's data; empty when it is missing.
    QByteArray GetBlob(const StorageName& name) const;
    // The size of the child's data, read yet or not; 0 when it is missing.
    size_t GetValueSize(const StorageName& name) const;

    // Both fail, the first with an empty block, for a tree that is nested too deep or has unread data.
    QByteArray SaveToMemory() const;
    [[nodiscard]] bool SaveFile(const QString& path) const;

    // The stored root must have this node's name. On failure the node stays as it was. Bytes after the tree are
    // ignored. A file of a newer version is tried if the operator agrees; such a memory block is refused.
    bool LoadFromMemory(QByteArrayView bytes);
    bool LoadFile(const QString& path);

    // As LoadFile, but leaves all data in the file, which stays open while a node of the tree has unread data.
    bool OpenHeaders(const QString& path);
    // Fetch and check the data of this node, and of each direct child; true when there is nothing left to fetch.
    bool Read();
    bool ReadChildrenData();

private:
    friend class CStorageReader;
    friend class CStorageWriter;

    bool OpenFile(const QString& path, bool headersOnly);
    CStorageNode* Adopt(std::unique_ptr<CStorageNode> child);

    // Data that OpenHeaders left in the file.
    struct UnreadData {
        std::shared_ptr<CStorageSource> source;
        int64_t offset = 0;
        uint32_t size = 0;
    };

    std::string m_name;
    QByteArray m_data;
    UnreadData m_unread;
    Children m_children;
    // Only nodes with many children have one. The keys view the children's names.
    std::unique_ptr<std::unordered_map<std::string_view, CStorageNode*>> m_index;
};

// Puts a Yes/No question to the operator, on the thread that is loading; true is Yes. A program installs it at
// start-up; without one the answer is No.
using NewerVersionQuestion = std::function<bool(const QString& text)>;
void SetNewerVersionQuestion(NewerVersionQuestion question);
// Asks whether to try a file that is newer than this program.
bool AskLoadNewerVersion(uint32_t fileVersion, uint32_t knownVersion);

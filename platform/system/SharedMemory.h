#pragma once

#include "platform/system/OwnedFile.h"

#include <cstdint>
#include <span>

// A named block of memory that processes share: the file shm/<name> of the runtime folder, mapped. The name is
// taken while the creating object lives; a block that others have open stays readable after that.
class CSharedMemory {
public:
    ~CSharedMemory() { Close(); }

    // Makes a zero-filled block that begins with `header`, which is there before anyone can open it. False when
    // the name is taken or there is no room.
    bool Create(const QString& name, size_t size, const QByteArray& header = {});
    // False when no living owner has the name.
    bool Open(const QString& name);
    void Close();

    bool IsOpen() const { return !m_bytes.empty(); }
    bool IsOwnerAlive() const { return m_file.IsOwnerAlive(); }
    // The whole block at its real size, page-aligned. The other side can change it at any moment.
    std::span<uint8_t> GetBytes() const { return m_bytes; }

    // The names of all blocks with a living owner, sorted.
    static QStringList List();

private:
    bool Map();

    COwnedFile m_file;
    std::span<uint8_t> m_bytes;
};

#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

enum class SeekOrigin { Start, Current, End };

// The bytes that a codec reads or writes. No operation throws.
class CImageStream {
public:
    CImageStream() = default;
    virtual ~CImageStream() = default;
    CImageStream(const CImageStream&) = delete;
    CImageStream& operator=(const CImageStream&) = delete;

    virtual bool Close() = 0;
    // Both return the number of whole elements moved.
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    virtual bool Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    // 0 when there is no error.
    virtual int Error() = 0;
    virtual bool PutC(uint8_t byte) { return Write(&byte, 1, 1) == 1; }
    // The next byte, or -1.
    virtual int GetC() = 0;

    // False when the stream ends first; the rest of the block then stays as it was.
    bool ReadAll(std::span<uint8_t> block) { return Read(block.data(), 1, block.size()) == block.size(); }
    bool Skip(int64_t bytes) { return Seek(bytes, SeekOrigin::Current); }
};

// A stream over a C file, which stays the caller's to close.
class CImageFileStream final : public CImageStream {
public:
    explicit CImageFileStream(FILE* file) : m_file(file) {}

    bool Close() override { return true; }
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    size_t Write(const void* source, size_t elementSize, size_t count) override;
    bool Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Tell() override;
    int64_t Size() override;
    bool Flush() override;
    bool Eof() override;
    int Error() override;
    int GetC() override;

private:
    FILE* m_file;
};

// A stream over memory, of less than 2 GiB: a caller's block, or one of its own that grows as it is written.
class CImageMemStream final : public CImageStream {
public:
    // Without a block until Open.
    CImageMemStream() = default;
    // The block must outlive the stream. It is never changed: the first write copies it.
    explicit CImageMemStream(std::span<const uint8_t> block) : m_data(block), m_open(block.data() != nullptr) {}

    // Starts an empty block; false when the stream already has one.
    bool Open();
    // The valid bytes, until the next write.
    std::span<const uint8_t> GetBuffer() const { return m_data; }

    bool Close() override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    size_t Write(const void* source, size_t elementSize, size_t count) override;
    // A position before the start becomes 0; one past the end is allowed, and Error reports it.
    bool Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Tell() override { return m_open ? static_cast<int64_t>(m_position) : -1; }
    int64_t Size() override { return m_open ? std::ssize(m_data) : -1; }
    bool Flush() override { return m_open; }
    bool Eof() override { return m_position >= m_data.size(); }
    int Error() override { return m_open ? m_position > m_data.size() : -1; }
    int GetC() override { return Eof() ? -1 : m_data[m_position++]; }

private:
    bool OwnAtLeast(size_t size);

    std::vector<uint8_t> m_owned;
    std::span<const uint8_t> m_data; // the caller's block or m_owned
    size_t m_position = 0;
    bool m_open = false;
};

// Little-endian fields of a file header.
inline uint16_t WordAt(std::span<const uint8_t> bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8;
}

inline uint32_t DwordAt(std::span<const uint8_t> bytes, size_t offset) {
    return WordAt(bytes, offset) | uint32_t{WordAt(bytes, offset + 2)} << 16;
}

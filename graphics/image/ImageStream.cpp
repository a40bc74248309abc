#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr size_t kMaxMemoryBytes = std::numeric_limits<int32_t>::max();

// Saturates, so that an absurd request is only too large.
size_t ByteCount(size_t elementSize, size_t count) {
    return elementSize && count > kMaxMemoryBytes / elementSize ? kMaxMemoryBytes + 1 : elementSize * count;
}

} // namespace

size_t CImageFileStream::Read(void* destination, size_t elementSize, size_t count) {
    return m_file && count ? std::fread(destination, elementSize, count, m_file) : 0;
}

size_t CImageFileStream::Write(const void* source, size_t elementSize, size_t count) {
    return m_file && count ? std::fwrite(source, elementSize, count, m_file) : 0;
}

bool CImageFileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return m_file && std::fseek(m_file, offset, whence) == 0;
}

int64_t CImageFileStream::Tell() {
    return m_file ? std::ftell(m_file) : 0;
}

int64_t CImageFileStream::Size() {
    const int64_t position = Tell();
    if (!Seek(0, SeekOrigin::End))
        return -1;
    const int64_t size = Tell();
    Seek(position, SeekOrigin::Start);
    return size;
}

bool CImageFileStream::Flush() {
    return m_file && std::fflush(m_file) == 0;
}

bool CImageFileStream::Eof() {
    return !m_file || std::feof(m_file);
}

int CImageFileStream::Error() {
    return m_file ? std::ferror(m_file) : -1;
}

int CImageFileStream::GetC() {
    return m_file ? std::getc(m_file) : -1;
}

bool CImageMemStream::Open() {
    if (m_open)
        return false;
    m_position = 0;
    m_open = true;
    return true;
}

bool CImageMemStream::Close() {
    m_data = {};
    m_owned = std::vector<uint8_t>();
    m_open = false;
    return true;
}

size_t CImageMemStream::Read(void* destination, size_t elementSize, size_t count) {
    if (!destination || elementSize == 0 || Eof())
        return 0;
    const size_t bytes = std::min(ByteCount(elementSize, count), m_data.size() - m_position);
    std::memcpy(destination, m_data.data() + m_position, bytes);
    m_position += bytes;
    return bytes / elementSize;
}

size_t CImageMemStream::Write(const void* source, size_t elementSize, size_t count) {
    const size_t bytes = ByteCount(elementSize, count);
    if (!m_open || !source || bytes == 0 || !OwnAtLeast(m_position + bytes))
        return 0;
    std::memcpy(m_owned.data() + m_position, source, bytes);
    m_position += bytes;
    return count;
}

bool CImageMemStream::Seek(int64_t offset, SeekOrigin origin) {
    if (!m_open)
        return false;
    const int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? Tell() : Size();
    m_position = std::max<int64_t>(base + offset, 0);
    return true;
}

bool CImageMemStream::OwnAtLeast(size_t size) {
    if (size > kMaxMemoryBytes)
        return false;
    try {
        if (m_data.data() != m_owned.data())
            m_owned.assign(m_data.begin(), m_data.end());
        m_owned.resize(std::max(size, m_owned.size()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_data = m_owned;
    return true;
}

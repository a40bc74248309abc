#include "platform/system/SharedMemory.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace {
constexpr char kKind[] = "shm";
}

bool CSharedMemory::Create(const QString& name, size_t size, const QByteArray& header) {
    Close();
    return m_file.Create(kKind, name, header, size) && Map();
}

bool CSharedMemory::Open(const QString& name) {
    Close();
    return m_file.Open(kKind, name) && Map();
}

void CSharedMemory::Close() {
    if (IsOpen())
        munmap(m_bytes.data(), m_bytes.size());
    m_bytes = {};
    m_file.Close();
}

QStringList CSharedMemory::List() {
    return COwnedFile::List(kKind);
}

bool CSharedMemory::Map() {
    const int file = m_file.GetDescriptor().Get();
    struct stat status {};
    void* address = MAP_FAILED;
    if (fstat(file, &status) == 0)
        address = mmap(nullptr, status.st_size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (address == MAP_FAILED) {
        m_file.Close();
        return false;
    }
    m_bytes = {static_cast<uint8_t*>(address), size_t(status.st_size)};
    return true;
}

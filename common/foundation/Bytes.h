#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <cstdint>
#include <span>

// Little-endian records, field by field. A QByteArrayView is made implicitly from a QByteArray and from a vector,
// array or span of bytes.

inline std::span<const uint8_t> AsByteSpan(QByteArrayView bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size())};
}

// Reads bytes that it does not own. A read past the end gives zero or nothing and fails the reader for good, so a
// whole record can be read first and IsOk asked once.
class CByteReader {
public:
    explicit CByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool IsOk() const { return m_ok; }
    size_t GetPosition() const { return m_position; }
    size_t GetRemaining() const { return static_cast<size_t>(m_bytes.size()) - m_position; }

    QByteArrayView ReadBytes(size_t count) {
        m_ok = m_ok && count <= GetRemaining();
        if (!m_ok)
            return {};
        m_position += count;
        return m_bytes.sliced(static_cast<qsizetype>(m_position - count), static_cast<qsizetype>(count));
    }
    void Skip(size_t count) { ReadBytes(count); }

    template <class T>
    T Read() {
        const QByteArrayView field = ReadBytes(sizeof(T));
        return m_ok ? qFromLittleEndian<T>(field.data()) : T{};
    }
    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    uint64_t ReadU64() { return Read<uint64_t>(); }
    int32_t ReadI32() { return Read<int32_t>(); }
    float ReadFloat() { return Read<float>(); }

private:
    QByteArrayView m_bytes;
    size_t m_position = 0;
    bool m_ok = true;
};

// Appends fields to a growing block.
class CByteWriter {
public:
    const QByteArray& GetBytes() const { return m_bytes; }
    size_t GetSize() const { return static_cast<size_t>(m_bytes.size()); }

    void WriteBytes(QByteArrayView bytes) { m_bytes.append(bytes); }

    template <class T>
    void Write(T value) {
        char field[sizeof(T)];
        qToLittleEndian<T>(value, field);
        m_bytes.append(field, sizeof(T));
    }
    void WriteU8(uint8_t value) { Write(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteI32(int32_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    void WriteDouble(double value) { Write(value); }

private:
    QByteArray m_bytes;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CByteReader;

// A font as compact records describe it. The four numbers before the weight lie in -16383 to 16383.
struct LogFont {
    static constexpr int kMaxFaceLength = 31;

    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QByteArray faceName;

    bool operator==(const LogFont&) const = default;
};

// A node of the compact record format (docs/compact-records.md): fields and children under keys from 0 to 32767.
class CCompactStorage {
public:
    using Key = uint16_t;
    using Children = std::vector<std::unique_ptr<CCompactStorage>>;

    static constexpr Key kRootKey = 0xFFFF;
    static constexpr uint8_t kFormatVersion = 16;

    explicit CCompactStorage(Key key = kRootKey) : m_key(key) {}

    const Children& GetChildren() const { return m_children; }
    size_t GetFieldCount() const { return m_fields.size(); }
    CCompactStorage* NewChild(Key key) { return AddChild(std::make_unique<CCompactStorage>(key)); }
    CCompactStorage* AddChild(std::unique_ptr<CCompactStorage> child);
    // The first with that key, or null.
    CCompactStorage* FindChild(Key key) const;

    // Storing under a key that exists replaces its data.
    void PutBytes(Key key, QByteArrayView bytes);
    void PutByte(Key key, uint8_t value) { PutDword(key, value); }
    void PutWord(Key key, uint16_t value) { PutDword(key, value); }
    void PutDword(Key key, uint32_t value);
    // In the system code page.
    void PutStringA(Key key, const QString& text);
    // The length is not stored; the reader must know it.
    void PutWString(Key key, const QString& text);
    void PutLogFont(Key key, const LogFont& font);

    // Null when the key is absent.
    const QByteArray* FindField(Key key) const;
    QByteArray GetData(Key key) const;
    // Cut, or filled with zeros, to that size; nothing when the key is absent.
    std::optional<QByteArray> GetBytes(Key key, qsizetype size) const;
    uint8_t GetByte(Key key, uint8_t fallback = 0) const { return uint8_t(GetDword(key, fallback)); }
    uint16_t GetWord(Key key, uint16_t fallback = 0) const { return uint16_t(GetDword(key, fallback)); }
    uint32_t GetDword(Key key, uint32_t fallback = 0) const;
    // The fallback also for an empty field.
    QString GetStringA(Key key, const QString& fallback = {}) const;
    QString GetWString(Key key, qsizetype length) const;
    // False unless the field holds a whole record with a face name.
    bool GetLogFont(Key key, LogFont& font) const;

    // Both fail, the first with an empty block, for a tree that could not be read back.
    QByteArray SaveToMemory() const;
    [[nodiscard]] bool SaveFile(const QString& path) const;
    // Both empty the node first. A damaged child is dropped together with those after it.
    bool LoadFromMemory(QByteArrayView bytes);
    bool LoadFile(const QString& path);

private:
    struct Field {
        Key key;
        QByteArray data;
    };

    bool Write(QByteArray& out, int depth) const;
    bool Read(CByteReader& in, int depth);

    Key m_key;
    std::vector<Field> m_fields;
    Children m_children;
};

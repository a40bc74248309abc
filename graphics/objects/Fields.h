#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>
#include <vector>

class CStorageNode;
class CXmlNode;

// Pages have two file forms, stream storage and XML, which hold nearly the same fields under different names. The
// reader and the writer below stand for one node or element of either form. They share their operations' names, so a
// record lists its fields once, in a function template that serves both.

// A field's name in each form. A form that has no name for a value does not store it; a form that has no name for a
// child keeps the child's fields in the parent.
struct FieldKey {
    const char* node = nullptr;
    const char* xml = nullptr;
};

// An object's kind. In XML the element's name tells it.
constexpr FieldKey kGfxTypeKey{.node = "TIP"};

// A field's type is its width in stream storage. These wrappers choose the other encodings.
template <class Text>
struct NarrowText { // 8 bits a character in stream storage
    Text& text;
};
template <class Number>
struct HexNumber { // eight hexadecimal digits in XML
    Number& number;
};
template <class Number>
struct ShortNumber { // 16 signed bits in stream storage
    Number& number;
};

class CFieldReader {
public:
    // A null node or element reads as one without fields. `folder` is that of the page file and may be empty.
    CFieldReader(const CStorageNode* node, QString folder) : m_node(node), m_folder(std::move(folder)) {}
    CFieldReader(const CXmlNode* element, QString folder)
        : m_element(element), m_isXml(true), m_folder(std::move(folder)) {}

    bool Exists() const { return m_node || m_element; }
    bool IsXml() const { return m_isXml; }
    const CStorageNode* Node() const { return m_node; }
    const CXmlNode* Element() const { return m_element; }
    const QString& Folder() const { return m_folder; }

    CFieldReader Child(FieldKey key) const;
    // In stream storage the children "<prefix>0", "<prefix>1" ... up to the first gap; in XML all of one name.
    std::vector<CFieldReader> List(const char* nodePrefix, const char* xmlName) const;

    // Numbers that are not finite read as the fallback, and floats are limited to what can be drawn.
    bool Get(FieldKey key, bool fallback) const;
    uint8_t Get(FieldKey key, uint8_t fallback) const;
    uint16_t Get(FieldKey key, uint16_t fallback) const;
    int32_t Get(FieldKey key, int32_t fallback) const;
    uint32_t Get(FieldKey key, uint32_t fallback) const;
    float Get(FieldKey key, float fallback) const;
    double Get(FieldKey key, double fallback) const;
    QString Get(FieldKey key, const QString& fallback) const;
    template <class Enum>
    requires std::is_enum_v<Enum> Enum Get(FieldKey key, Enum fallback)
    const { return static_cast<Enum>(Get(key, static_cast<std::underlying_type_t<Enum>>(fallback))); }

    // A field that is stored only when it differs from its default.
    template <class Value>
    void Optional(FieldKey key, Value& value, const std::type_identity_t<Value>& fallback = {}) const {
        value = Get(key, fallback);
    }
    void Optional(FieldKey key, NarrowText<QString> value) const { Always(key, value); }
    void Optional(FieldKey key, ShortNumber<int32_t> value) const;

    // A field that is stored whatever it holds.
    template <class Value>
    void Always(FieldKey key, Value& value, const std::type_identity_t<Value>& fallback = {}) const {
        value = Get(key, fallback);
    }
    void Always(FieldKey key, NarrowText<QString> value, const QString& fallback = {}) const;
    void Always(FieldKey key, HexNumber<uint32_t> value) const;

    // An optional byte that XML stores by name.
    template <class Enum>
    void Named(FieldKey key, Enum& value, Enum fallback, QString (*)(Enum), Enum (*fromName)(const QString&)) const {
        value = m_isXml ? fromName(Get(key, QString())) : static_cast<Enum>(Get(key, static_cast<uint8_t>(fallback)));
    }

    // A file reference, repaired with its relative form (the same key with an "R" added) when the file has moved.
    void Path(FieldKey key, QString& path) const;

    // A text that is a value in stream storage and the element's own text in XML.
    void Content(const char* nodeKey, QString& text, const QString& fallback = {}) const;

    template <class Record>
    void Nested(FieldKey key, Record& record) const {
        record.Load(Child(key));
    }

private:
    const char* Name(FieldKey key) const;

    const CStorageNode* m_node = nullptr;
    const CXmlNode* m_element = nullptr;
    bool m_isXml = false;
    QString m_folder;
};

class CFieldWriter {
public:
    CFieldWriter(CStorageNode& node, QString folder) : m_node(&node), m_folder(std::move(folder)) {}
    CFieldWriter(CXmlNode& element, QString folder) : m_element(&element), m_folder(std::move(folder)) {}

    bool IsXml() const { return m_element != nullptr; }
    CStorageNode* Node() const { return m_node; }
    CXmlNode* Element() const { return m_element; }

    // Appends a child.
    CFieldWriter Child(FieldKey key) const;
    CFieldWriter ListEntry(const char* nodePrefix, size_t index, const char* xmlName) const;

    void Always(FieldKey key, bool value) const;
    void Always(FieldKey key, uint8_t value) const;
    void Always(FieldKey key, uint16_t value) const;
    void Always(FieldKey key, int32_t value) const;
    void Always(FieldKey key, uint32_t value) const;
    void Always(FieldKey key, float value) const;
    void Always(FieldKey key, double value) const;
    void Always(FieldKey key, const QString& value) const;
    void Always(FieldKey key, NarrowText<const QString> value) const;
    void Always(FieldKey key, HexNumber<const uint32_t> value) const;
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Always(FieldKey key, Enum value) const { Always(key, static_cast<std::underlying_type_t<Enum>>(value)); }
    template <class Value, class Fallback>
    void Always(FieldKey key, const Value& value, const Fallback&) const {
        Always(key, value);
    }

    template <class Value>
    void Optional(FieldKey key, const Value& value, const std::type_identity_t<Value>& fallback = {}) const {
        if (value != fallback)
            Always(key, value);
    }
    void Optional(FieldKey key, NarrowText<const QString> value) const;
    void Optional(FieldKey key, ShortNumber<const int32_t> value) const;

    template <class Enum>
    void Named(FieldKey key, Enum value, Enum fallback, QString (*toName)(Enum), Enum (*)(const QString&)) const {
        if (value == fallback)
            return;
        if (IsXml())
            Always(key, toName(value));
        else
            Always(key, static_cast<uint8_t>(value));
    }

    void Path(FieldKey key, const QString& path) const;
    void Content(const char* nodeKey, const QString& text, const QString& fallback = {}) const;

    template <class Record>
    void Nested(FieldKey key, const Record& record) const {
        record.Save(Child(key));
    }

private:
    void StoreRelativePath(FieldKey key, const QString& path) const;

    CStorageNode* m_node = nullptr;
    CXmlNode* m_element = nullptr;
    QString m_folder;
};

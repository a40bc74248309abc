#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct XmlAttribute {
    QString name;
    QString value;

    bool operator==(const XmlAttribute&) const = default;
};

// An XML element: a name, attributes in order, a text of its own and the child elements it owns. A node without a
// name is a document, whose children are the top-level elements. Copies are deep. Element names are looked up
// without regard to case, attribute names exactly.
class CXmlNode {
public:
    using Children = std::vector<std::unique_ptr<CXmlNode>>;
    static constexpr int kMaxDepth = 256;

    CXmlNode() = default;
    explicit CXmlNode(const QString& name);
    CXmlNode(const CXmlNode& other);
    CXmlNode(CXmlNode&&) = default;
    CXmlNode& operator=(const CXmlNode& other);
    CXmlNode& operator=(CXmlNode&&) = default;

    std::unique_ptr<CXmlNode> Clone() const { return std::make_unique<CXmlNode>(*this); }
    // Empties the name too, leaving an empty document.
    void Clear();

    // Not empty, not beginning with '-', '.' or a digit, and with no blank or ASCII punctuation but "-.:_".
    static bool IsValidName(const QString& name);
    const QString& GetName() const { return m_name; }
    bool HasName(const QString& name) const;
    // Keeps up to 254 characters. An empty name makes a document; an invalid one is refused.
    bool SetName(const QString& name);

    const QString& GetText() const { return m_text; }
    // A text made of complete CDATA sections (see MakeCData) is written as it is, and read back as their content.
    void SetText(const QString& text) { m_text = text; }

    const Children& GetChildren() const { return m_children; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Null for an index out of range.
    CXmlNode* GetChild(int index) const;
    // The first direct child of that name, or null.
    CXmlNode* FindChild(const QString& name) const;
    // All direct children of that name, in order.
    std::vector<CXmlNode*> FindChildren(const QString& name) const;
    // Depth first, beginning with this node; null when there is none.
    CXmlNode* FindElement(const QString& name);
    const CXmlNode* FindElement(const QString& name) const;
    // Null for an invalid name.
    CXmlNode* AddChild(const QString& name, const QString& text = {});
    CXmlNode* AddClone(CXmlNode node);
    void RemoveChild(const CXmlNode* child);

    const std::vector<XmlAttribute>& GetAttributes() const { return m_attributes; }
    // Null when missing; valid until the attributes change.
    const QString* FindAttribute(const QString& name) const;
    // The fallback only when the attribute is missing; one that holds no number reads as 0.
    QString GetAttribute(const QString& name, const QString& fallback = {}) const;
    int GetAttributeInt(const QString& name, int fallback = 0) const;
    int64_t GetAttributeInt64(const QString& name, int64_t fallback = 0) const;
    uint32_t GetAttributeHex(const QString& name, uint32_t fallback = 0) const;
    uint64_t GetAttributeHex64(const QString& name, uint64_t fallback = 0) const;
    double GetAttributeDouble(const QString& name, double fallback = 0) const;

    // Replaces the value or appends the attribute. An invalid name is refused.
    bool SetAttribute(const QString& name, const QString& value);
    void SetAttributeInt(const QString& name, int value);
    void SetAttributeUInt(const QString& name, uint32_t value);
    void SetAttributeInt64(const QString& name, int64_t value);
    // With up to four decimals.
    void SetAttributeDouble(const QString& name, double value);
    // Eight or sixteen upper-case digits; when compact, the fewest lower-case ones.
    void SetAttributeHex(const QString& name, uint32_t value, bool compact = false);
    void SetAttributeHex64(const QString& name, uint64_t value, bool compact = false);

    // Makes this node a document holding the text's first top-level element; what follows that element or a NUL is
    // not read. False, leaving an empty document, when there is none or it is malformed, cut off or nested too deep.
    bool Parse(const QString& text);
    // The same for a text of any number of top-level elements, none included.
    bool ParseFragment(const QString& text);
    // Parses the file, decoded with DecodeXml. False too when it cannot be read, or is cut off inside a character.
    bool LoadFile(const QString& path);

    // The subtree as text: one element a line, two blanks a level, CR LF. A document writes only its children.
    QString GetXml() const;
    // Replaces the file, atomically, by FF FE, the text in UTF-16LE and a NUL character.
    [[nodiscard]] bool SaveFile(const QString& path) const;

    // Evaluates a binding (docs/xml.md) with this node as its data. False when the two nodes' names differ or the
    // result is empty.
    bool ApplyTemplate(QString& result, const CXmlNode& binding) const;

    bool operator==(const CXmlNode& other) const;

private:
    QString m_name;
    QString m_text;
    std::vector<XmlAttribute> m_attributes;
    Children m_children;
};

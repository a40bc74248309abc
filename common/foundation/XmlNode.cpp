#include "common/foundation/XmlNode.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlText.h"
#include "common/foundation/XmlTokenizer.h"
#include "platform/system/File.h"

namespace {

constexpr int kMaxNameLength = 254;

bool IsNameStart(QChar character) {
    return character > u'\x7F' ? !character.isSpace() : character.isLetter() || character == u'_' || character == u':';
}

bool IsNameCharacter(QChar character) {
    return IsNameStart(character) || character.isDigit() || character == u'-' || character == u'.';
}

template <class T>
T ReadAttribute(const CXmlNode& node, const QString& name, T fallback, T (*parse)(const QString&)) {
    const QString* value = node.FindAttribute(name);
    return value ? parse(*value) : fallback;
}

QString EncodeText(const CXmlNode& node) {
    if (IsCData(node.GetText()))
        return node.GetText();
    QString text = EscapeXml(node.GetText());
    // Nothing but blanks beside children would be read as indentation.
    if (node.GetChildCount() > 0 && text.count(u' ') == text.size())
        text.replace(u' ', "&#32;");
    return text;
}

// Without a level everything goes on the current line, where added white space would become part of a text.
void WriteNode(QString& out, const CXmlNode& node, std::optional<int> level) {
    if (node.GetName().isEmpty()) {
        for (const auto& child : node.GetChildren())
            WriteNode(out, *child, level);
        return;
    }

    const QString indent(2 * level.value_or(0), u' ');
    out += indent + u'<' + node.GetName();
    for (const auto& [name, value] : node.GetAttributes())
        out += u' ' + name + "=\"" + EscapeXml(value) + u'"';

    if (node.GetText().isEmpty() && node.GetChildCount() == 0) {
        out += " />";
    } else {
        const bool indentChildren = level && node.GetText().isEmpty();
        out += indentChildren ? ">\r\n" : u'>' + EncodeText(node);
        for (const auto& child : node.GetChildren())
            WriteNode(out, *child, indentChildren ? std::optional(*level + 1) : std::nullopt);
        out += (indentChildren ? indent : QString()) + "</" + node.GetName() + u'>';
    }
    if (level)
        out += "\r\n";
}

// The text is converted before the document changes, so it may be the document's own.
bool ReadElements(CXmlNode& document, const QByteArray& utf8, bool firstOnly) {
    document.Clear();
    CXmlTokenizer tokenizer(document, CXmlTokenizer::Source::Document);
    auto result = CXmlTokenizer::Result::NeedMore;
    for (const char* byte = utf8.constData(); *byte && result != CXmlTokenizer::Result::Error; ++byte) {
        result = tokenizer.PutChar(*byte);
        if (firstOnly && result == CXmlTokenizer::Result::Complete)
            return true;
    }
    if (!firstOnly && result != CXmlTokenizer::Result::Error && tokenizer.IsIdle())
        return true;
    document.Clear();
    return false;
}

} // namespace

CXmlNode::CXmlNode(const QString& name) {
    SetName(name);
}

CXmlNode::CXmlNode(const CXmlNode& other)
    : m_name(other.m_name), m_text(other.m_text), m_attributes(other.m_attributes) {
    for (const auto& child : other.m_children)
        m_children.push_back(child->Clone());
}

CXmlNode& CXmlNode::operator=(const CXmlNode& other) {
    return *this = CXmlNode(other);
}

void CXmlNode::Clear() {
    *this = CXmlNode();
}

bool CXmlNode::IsValidName(const QString& name) {
    return !name.isEmpty() && IsNameStart(name.front()) && std::ranges::all_of(name, IsNameCharacter);
}

bool CXmlNode::HasName(const QString& name) const {
    return EqualsNoCase(m_name, name);
}

bool CXmlNode::SetName(const QString& name) {
    if (!name.isEmpty() && !IsValidName(name))
        return false;
    m_name = WcsLcpy(name, kMaxNameLength + 1);
    return true;
}

CXmlNode* CXmlNode::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

CXmlNode* CXmlNode::FindChild(const QString& name) const {
    const auto found = std::ranges::find_if(m_children, [&](const auto& child) { return child->HasName(name); });
    return found == m_children.end() ? nullptr : found->get();
}

std::vector<CXmlNode*> CXmlNode::FindChildren(const QString& name) const {
    std::vector<CXmlNode*> found;
    for (const auto& child : m_children) {
        if (child->HasName(name))
            found.push_back(child.get());
    }
    return found;
}

CXmlNode* CXmlNode::FindElement(const QString& name) {
    return const_cast<CXmlNode*>(std::as_const(*this).FindElement(name));
}

const CXmlNode* CXmlNode::FindElement(const QString& name) const {
    if (HasName(name))
        return this;
    for (const auto& child : m_children) {
        if (const CXmlNode* found = child->FindElement(name))
            return found;
    }
    return nullptr;
}

CXmlNode* CXmlNode::AddChild(const QString& name, const QString& text) {
    CXmlNode child(name);
    if (child.m_name.isEmpty())
        return nullptr;
    child.m_text = text;
    return AddClone(std::move(child));
}

CXmlNode* CXmlNode::AddClone(CXmlNode node) {
    return m_children.emplace_back(std::make_unique<CXmlNode>(std::move(node))).get();
}

void CXmlNode::RemoveChild(const CXmlNode* child) {
    std::erase_if(m_children, [child](const auto& candidate) { return candidate.get() == child; });
}

const QString* CXmlNode::FindAttribute(const QString& name) const {
    const auto found = std::ranges::find(m_attributes, name, &XmlAttribute::name);
    return found == m_attributes.end() ? nullptr : &found->value;
}

QString CXmlNode::GetAttribute(const QString& name, const QString& fallback) const {
    const QString* value = FindAttribute(name);
    return value ? *value : fallback;
}

int CXmlNode::GetAttributeInt(const QString& name, int fallback) const {
    return ReadAttribute(*this, name, fallback, ParseInt);
}

int64_t CXmlNode::GetAttributeInt64(const QString& name, int64_t fallback) const {
    return ReadAttribute(*this, name, fallback, ParseInt64);
}

uint32_t CXmlNode::GetAttributeHex(const QString& name, uint32_t fallback) const {
    return ReadAttribute(*this, name, fallback, ParseHex);
}

uint64_t CXmlNode::GetAttributeHex64(const QString& name, uint64_t fallback) const {
    return ReadAttribute(*this, name, fallback, ParseHex64);
}

double CXmlNode::GetAttributeDouble(const QString& name, double fallback) const {
    return ReadAttribute(*this, name, fallback, WcsToDoubleC);
}

bool CXmlNode::SetAttribute(const QString& name, const QString& value) {
    if (!IsValidName(name))
        return false;
    const auto found = std::ranges::find(m_attributes, name, &XmlAttribute::name);
    if (found == m_attributes.end())
        m_attributes.push_back({name, value});
    else
        found->value = value;
    return true;
}

void CXmlNode::SetAttributeInt(const QString& name, int value) {
    SetAttributeInt64(name, value);
}

void CXmlNode::SetAttributeUInt(const QString& name, uint32_t value) {
    SetAttributeInt64(name, value);
}

void CXmlNode::SetAttributeInt64(const QString& name, int64_t value) {
    SetAttribute(name, QString::number(value));
}

void CXmlNode::SetAttributeDouble(const QString& name, double value) {
    SetAttribute(name, FormatDoubleInvariant(value, 0, 4));
}

void CXmlNode::SetAttributeHex(const QString& name, uint32_t value, bool compact) {
    SetAttribute(name, Format(compact ? "%x" : "%08X", value));
}

void CXmlNode::SetAttributeHex64(const QString& name, uint64_t value, bool compact) {
    SetAttribute(name, Format(compact ? "%I64x" : "%016I64X", value));
}

bool CXmlNode::Parse(const QString& text) {
    return ReadElements(*this, text.toUtf8(), true);
}

bool CXmlNode::ParseFragment(const QString& text) {
    return ReadElements(*this, text.toUtf8(), false);
}

bool CXmlNode::LoadFile(const QString& path) {
    const QByteArray bytes = ReadFileBytes(path).value_or(QByteArray());
    return Parse(DecodeWholeText(bytes) ? DecodeXml(bytes) : QString());
}

QString CXmlNode::GetXml() const {
    QString xml;
    WriteNode(xml, *this, 0);
    return xml;
}

bool CXmlNode::SaveFile(const QString& path) const {
    return WriteUtf16File(path, GetXml().append(QChar::Null));
}

bool CXmlNode::operator==(const CXmlNode& other) const {
    return m_name == other.m_name && m_text == other.m_text && m_attributes == other.m_attributes &&
           std::ranges::equal(m_children, other.m_children, [](const auto& a, const auto& b) { return *a == *b; });
}

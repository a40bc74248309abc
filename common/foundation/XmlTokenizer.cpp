#include "common/foundation/XmlTokenizer.h"

#include "common/foundation/XmlNode.h"
#include "common/foundation/XmlText.h"

#include <QStringDecoder>
#include <pugixml.hpp>

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

// Setting an attribute looks at all earlier ones, so their number must not be a peer's to choose.
constexpr size_t kMaxAttributes = 512;

bool IsWhiteSpace(char byte) {
    return kWhiteSpace.find(byte) != std::string_view::npos;
}

// White space is content only where it is all that an element holds; between markup it is indentation.
bool IsIndentation(const pugi::xml_node& text) {
    return std::string_view(text.value()).find_first_not_of(kWhiteSpace) == std::string_view::npos &&
           (text.previous_sibling() || text.next_sibling());
}

// QString::fromUtf8 drops a leading U+FEFF, which inside a document is a character like any other.
QString FromUtf8(const char* bytes) {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

bool CopyElement(const pugi::xml_node& source, CXmlNode& target) {
    if (!target.SetName(FromUtf8(source.name())))
        return false;
    for (const pugi::xml_attribute& attribute : source.attributes()) {
        if (target.GetAttributes().size() == kMaxAttributes)
            return false;
        target.SetAttribute(FromUtf8(attribute.name()), UnescapeXml(FromUtf8(attribute.value())));
    }

    QString text;
    for (const pugi::xml_node& child : source.children()) {
        if (child.type() == pugi::node_cdata)
            text += FromUtf8(child.value());
        else if (child.type() == pugi::node_pcdata && !IsIndentation(child))
            text += UnescapeXml(FromUtf8(child.value()));
        else if (child.type() == pugi::node_element && !CopyElement(child, *target.AddClone({})))
            return false;
    }
    target.SetText(text);
    return true;
}

bool ParseElement(std::string& bytes, CXmlNode& element) {
    // References are resolved afterwards, so that "&#32;" can be told from indentation; line ends stay as they are.
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_ws_pcdata;
    pugi::xml_document document;
    return document.load_buffer_inplace(bytes.data(), bytes.size(), kOptions, pugi::encoding_utf8) &&
           CopyElement(document.document_element(), element);
}

} // namespace

CXmlTokenizer::Result CXmlTokenizer::PutChar(char byte) {
    if (IsIdle()) {
        if (byte != '<')
            return Result::NeedMore;
        m_bytes.clear();
    }
    m_bytes += byte;
    const bool tooLarge = m_source == Source::Stream && m_bytes.size() > kMaxStreamElementSize;
    const Result result = tooLarge || byte == '\0' ? Result::Error : Step(byte);
    if (result == Result::NeedMore)
        return result;

    Reset();
    // A '<' that does not belong where it stands is most likely the start of the next document.
    if (result == Result::Error && byte == '<')
        PutChar(byte);
    return result;
}

void CXmlTokenizer::Reset() {
    m_state = State::Text;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_openNames.clear();
}

CXmlTokenizer::Result CXmlTokenizer::Step(char byte) {
    switch (m_state) {
    case State::Text:
        if (byte == '<')
            m_state = State::MarkupStart;
        break;
    case State::MarkupStart:
        return OnMarkupStart(byte);
    case State::TagName:
    case State::Tag:
        return OnTag(byte);
    case State::TagValue:
        if (byte == '<' && m_source == Source::Stream)
            return Result::Error;
        if (byte == m_quote)
            m_state = State::Tag;
        break;
    case State::EndTag:
        return OnEndTag(byte);
    case State::Bang:
        return OnBang(byte);
    case State::Declaration:
        return OnDeclaration(byte);
    case State::Skipping:
        if (std::string_view(m_bytes).substr(m_skipStart).ends_with(m_terminator))
            m_state = State::Text;
        break;
    }
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::OnMarkupStart(char byte) {
    m_token.clear();
    if (byte == '?')
        return SkipUntil("?>");
    if (byte == '!' || byte == '/') {
        m_state = byte == '!' ? State::Bang : State::EndTag;
        return Result::NeedMore;
    }
    const bool startsName = static_cast<unsigned char>(byte) > 0x7F || CXmlNode::IsValidName(QChar(byte));
    if (!startsName || m_openNames.size() == CXmlNode::kMaxDepth)
        return Result::Error;
    m_openNames.emplace_back(1, byte);
    m_state = State::TagName;
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::OnTag(char byte) {
    if (byte == '<')
        return Result::Error;
    if (byte == '>') {
        m_state = State::Text;
        return m_bytes.ends_with("/>") ? CloseElement() : Result::NeedMore;
    }
    if (byte == '"' || byte == '\'') {
        m_quote = byte;
        m_state = State::TagValue;
    } else if (IsWhiteSpace(byte) || byte == '/') {
        m_state = State::Tag;
    } else if (m_state == State::TagName) {
        m_openNames.back() += byte;
    }
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::OnEndTag(char byte) {
    if (byte == '<')
        return Result::Error;
    if (byte == '>')
        return !m_openNames.empty() && m_token == m_openNames.back() ? CloseElement() : Result::Error;
    if (!IsWhiteSpace(byte))
        m_token += byte;
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::OnBang(char byte) {
    constexpr std::string_view kComment = "--";
    constexpr std::string_view kCData = "[CDATA[";
    m_token += byte;
    if (m_token == kComment)
        return SkipUntil("-->");
    if (m_token == kCData)
        return SkipUntil("]]>");
    if (kComment.starts_with(m_token) || kCData.starts_with(m_token))
        return Result::NeedMore;
    if (!m_openNames.empty())
        return Result::Error;
    m_state = State::Declaration;
    m_quote = 0;
    return OnDeclaration(byte);
}

// A document type is left at its '[': the declarations inside are then skipped one by one, like any other.
CXmlTokenizer::Result CXmlTokenizer::OnDeclaration(char byte) {
    if (m_quote) {
        if (byte == m_quote)
            m_quote = 0;
    } else if (byte == '"' || byte == '\'') {
        m_quote = byte;
    } else if (byte == '>' || byte == '[') {
        m_state = State::Text;
    } else if (byte == '<') {
        return Result::Error;
    }
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::SkipUntil(const char* terminator) {
    m_state = State::Skipping;
    m_terminator = terminator;
    m_skipStart = m_bytes.size();
    return Result::NeedMore;
}

CXmlTokenizer::Result CXmlTokenizer::CloseElement() {
    m_state = State::Text;
    m_openNames.pop_back();
    if (!m_openNames.empty())
        return Result::NeedMore;
    CXmlNode element;
    if (!ParseElement(m_bytes, element))
        return Result::Error;
    m_root.AddClone(std::move(element));
    return Result::Complete;
}

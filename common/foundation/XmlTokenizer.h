#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CXmlNode;

// Splits an endless stream of UTF-8 documents, arriving in any pieces, into elements. It only follows the markup
// far enough to see where a top-level element ends or goes wrong; a complete one is then parsed as a whole.
// Whatever stands between top-level elements is skipped.
class CXmlTokenizer {
public:
    enum class Result { Error = -1, NeedMore = 0, Complete = 1 };
    enum class Source {
        Stream,   // from a peer: an element's size is bounded, and '<' in an attribute value means a lost quote
        Document, // already in memory
    };
    static constexpr size_t kMaxStreamElementSize = 16 << 20;

    // The root must outlive the tokenizer.
    explicit CXmlTokenizer(CXmlNode& root, Source source = Source::Stream) : m_root(root), m_source(source) {}

    // On Complete an element has been appended to the root. On Error the unfinished element has been dropped, and
    // the next byte starts afresh.
    Result PutChar(char byte);
    // False inside an element or other markup.
    bool IsIdle() const { return m_state == State::Text && m_openNames.empty(); }
    // Drops the unfinished element.
    void Reset();

private:
    enum class State { Text, MarkupStart, TagName, Tag, TagValue, EndTag, Bang, Declaration, Skipping };

    Result Step(char byte);
    Result OnMarkupStart(char byte);
    Result OnTag(char byte);
    Result OnEndTag(char byte);
    Result OnBang(char byte);
    Result OnDeclaration(char byte);
    Result SkipUntil(const char* terminator);
    Result CloseElement();

    CXmlNode& m_root;
    const Source m_source;
    State m_state = State::Text;
    std::string m_bytes; // of the unfinished top-level element
    std::vector<std::string> m_openNames;
    std::string m_token; // the name or the opening of the markup being read
    char m_quote = 0;
    std::string m_terminator; // of the comment, CDATA section or instruction being skipped
    size_t m_skipStart = 0;
};

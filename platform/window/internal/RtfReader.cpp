#include "platform/window/internal/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr double kTwipsPerPixel = 15;

class CRtfReader {
public:
    CRtfReader(const QByteArray& rtf, QTextDocument& document) : m_rtf(rtf), m_cursor(&document) {}

    void Read() {
        while (m_at < m_rtf.size()) {
            const char next = m_rtf[m_at++];
            if (next == '{')
                m_outerGroups.push_back(m_group);
            else if (next == '}')
                CloseGroup();
            else if (next == '\\')
                ReadControl();
            else if (next != '\r' && next != '\n')
                Insert(QLatin1Char(next));
        }
    }

private:
    struct Group {
        QTextCharFormat format;
        bool hidden = false; // a table of fonts or colours
    };

    char Peek() const { return m_at < m_rtf.size() ? m_rtf[m_at] : '\0'; }

    QByteArray TakeWhile(bool (*belongs)(char)) {
        const qsizetype start = m_at;
        while (belongs(Peek()))
            ++m_at;
        return m_rtf.mid(start, m_at - start);
    }

    void CloseGroup() {
        if (m_outerGroups.empty())
            return;
        m_group = m_outerGroups.back();
        m_outerGroups.pop_back();
    }

    void Insert(QChar character) {
        if (!std::exchange(m_skipFallback, false) && !m_group.hidden)
            m_cursor.insertText(character, m_group.format);
    }

    void ReadControl() {
        const QByteArray word = TakeWhile([](char c) { return c >= 'a' && c <= 'z'; });
        if (word.isEmpty()) {
            ReadSymbol();
            return;
        }
        const QByteArray number = TakeWhile([](char c) { return c == '-' || (c >= '0' && c <= '9'); });
        if (Peek() == ' ')
            ++m_at;
        const int value = number.isEmpty() ? 1 : number.toInt();
        ApplyTextWord(word, value);
        ApplyParagraphWord(word, value / kTwipsPerPixel);
    }

    void ReadSymbol() {
        const char symbol = Peek();
        ++m_at;
        if (symbol == '*') {
            m_group.hidden = true;
        } else if (symbol == '\'') {
            Insert(QChar(m_rtf.mid(m_at, 2).toUShort(nullptr, 16)));
            m_at += 2;
        } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
            Insert(QLatin1Char(symbol));
        }
    }

    void ApplyTextWord(const QByteArray& word, int value) {
        if (word == "fonttbl" || word == "colortbl") {
            m_group.hidden = true;
        } else if (word == "b") {
            m_group.format.setFontWeight(value ? QFont::Bold : QFont::Normal);
        } else if (word == "i") {
            m_group.format.setFontItalic(value);
        } else if (word == "ul" || word == "ulnone") {
            m_group.format.setFontUnderline(word == "ul" && value);
        } else if (word == "fs") { // half points
            m_group.format.setProperty(QTextFormat::FontPixelSize, std::clamp(qRound(value * 2 / 3.0), 1, 200));
        } else if (word == "tab" || word == "line") {
            Insert(word == "tab" ? QChar::Tabulation : QChar::LineSeparator);
        } else if (word == "u") {
            Insert(QChar(char16_t(value)));
            m_skipFallback = true;
        } else if (word == "par") {
            m_cursor.insertBlock();
        }
    }

    void ApplyParagraphWord(const QByteArray& word, double pixels) {
        QTextBlockFormat format = m_cursor.blockFormat();
        if (word == "pard")
            format = {};
        else if (word == "li")
            format.setLeftMargin(pixels);
        else if (word == "fi")
            format.setTextIndent(pixels);
        else if (word == "sa")
            format.setBottomMargin(pixels);
        else if (word == "tx")
            format.setTabPositions(format.tabPositions() << QTextOption::Tab(pixels, QTextOption::LeftTab));
        else
            return;
        m_cursor.setBlockFormat(format);
    }

    const QByteArray& m_rtf;
    qsizetype m_at = 0;
    QTextCursor m_cursor;
    Group m_group;
    std::vector<Group> m_outerGroups;
    bool m_skipFallback = false; // the character that follows \uN is for readers that do not know it
};

} // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument& document) {
    if (!rtf.startsWith("{\\rtf"))
        return false;
    CRtfReader(rtf, document).Read();
    return true;
}

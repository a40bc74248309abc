#include "platform/window/internal/TextLayout.h"

#include "platform/window/DC.h"
#include "platform/window/internal/Native.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <map>
#include <tuple>

namespace {

constexpr QLatin1String kEllipsis("...");

int WidthOf(const CFont& font, const QString& text) {
    return MeasureText(font, text).cx;
}

// Takes the "&" marks out and returns where the last marked character now stands.
int RemovePrefixes(QString& text) {
    int underlined = -1;
    for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size(); at = text.indexOf('&', at + 1)) {
        text.remove(at, 1);
        if (text.at(at) != '&')
            underlined = int(at);
    }
    return underlined;
}

// As much of `head` as fits before `tail`, and at least `least` characters of it.
QString Shorten(const CFont& font, const QString& head, const QString& tail, int width, qsizetype least) {
    qsizetype fits = std::min(least, head.size());
    qsizetype tooLong = head.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (WidthOf(font, head.left(middle) + tail) <= width ? fits : tooLong) = middle;
    }
    if (fits > 0 && head.at(fits - 1).isHighSurrogate())
        --fits;
    return head.left(fits) + tail;
}

QString Elide(const CFont& font, QString line, int width, uint32_t format) {
    const qsizetype lastSeparator = std::max(line.lastIndexOf('/'), line.lastIndexOf('\\'));
    if ((format & TextFormat::PathEllipsis) && lastSeparator > 0)
        line = Shorten(font, line.left(lastSeparator), kEllipsis + line.mid(lastSeparator), width, 0);
    return WidthOf(font, line) <= width ? line : Shorten(font, line, kEllipsis, width, 1);
}

void AppendWrapped(std::vector<TextLine>& lines, const CFont& font, const TextLine& paragraph, int width) {
    QTextLayout layout(paragraph.text, ToQt(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString text = paragraph.text.mid(line.textStart(), line.textLength());
        while (text.endsWith(' '))
            text.chop(1);
        lines.push_back({text, WidthOf(font, text), paragraph.underlined - line.textStart()});
    }
    layout.endLayout();
}

QStringList SplitParagraphs(QString text, uint32_t format) {
    text.remove('\r');
    text.replace('\t', format & TextFormat::ExpandTabs ? "        " : " ");
    if (format & TextFormat::SingleLine)
        return {text.replace('\n', ' ')};
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

} // namespace

QRect GetTextReach(const CFont& font, const QString& text) {
    // The glyphs' own boxes, widened by two pixels for the smoothing of their edges. A display draws the same few
    // short texts at each tick, so those are remembered.
    constexpr qsizetype kLongestRemembered = 128;
    constexpr size_t kMostRemembered = 1024;
    using Key = std::tuple<QString, int, bool, bool, bool, bool, QString>;
    thread_local std::map<Key, QRect> measured;
    const auto measure = [&] {
        const CSize box = MeasureText(font, text);
        const QRectF glyphs = QFontMetricsF(ToQt(font)).boundingRect(text);
        return QRect(0, 0, box.cx, box.cy)
            .united(glyphs.translated(0, GetFontMetrics(font).ascent).toAlignedRect())
            .adjusted(-2, -2, 2, 2);
    };
    if (text.size() > kLongestRemembered)
        return measure();
    Key key{font.face, font.height, font.bold, font.italic, font.underline, font.strikeOut, text};
    if (const auto found = measured.find(key); found != measured.end())
        return found->second;
    if (measured.size() >= kMostRemembered)
        measured.clear();
    return measured.emplace(std::move(key), measure()).first->second;
}

std::vector<TextLine> LayOutText(const CFont& font, const QString& text, int width, uint32_t format) {
    constexpr uint32_t kAnyEllipsis = TextFormat::PathEllipsis | TextFormat::EndEllipsis | TextFormat::WordEllipsis;
    const bool wraps = (format & TextFormat::WordBreak) && !(format & TextFormat::SingleLine);
    std::vector<TextLine> lines;
    for (const QString& paragraph : SplitParagraphs(text, format)) {
        TextLine line{paragraph};
        if (!(format & TextFormat::NoPrefix))
            line.underlined = RemovePrefixes(line.text);
        line.width = WidthOf(font, line.text);
        if (line.width > width && wraps) {
            AppendWrapped(lines, font, line, width);
            continue;
        }
        if (line.width > width && (format & kAnyEllipsis)) {
            line.text = Elide(font, line.text, width, format);
            line.width = WidthOf(font, line.text);
        }
        lines.push_back(line);
    }
    return lines;
}

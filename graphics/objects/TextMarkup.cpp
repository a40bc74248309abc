#include "graphics/objects/TextMarkup.h"

#include "graphics/objects/GfxPictureRuns.h"
#include "graphics/objects/MarkupAttrs.h"
#include "platform/font/TextOrder.h"
#include "platform/system/Path.h"

#include <numbers>

namespace {

enum class Tag { Face, Edge, Shadow, Font, Position, Italic, EndItalic, Bold, EndBold, Command, Pause };

struct Keyword {
    QStringView name;
    Tag tag;
    const char* shorthand = nullptr; // the attribute that "<name=value>" sets
};

// In the order in which they are tried.
constexpr Keyword kKeywords[] = {
    {u"color", Tag::Face, "color"},   {u"face", Tag::Face}, {u"edge", Tag::Edge},    {u"shadow", Tag::Shadow},
    {u"size", Tag::Font, "size"},     {u"font", Tag::Font}, {u"pos", Tag::Position}, {u"i", Tag::Italic},
    {u"/i", Tag::EndItalic},          {u"b", Tag::Bold},    {u"/b", Tag::EndBold},   {u"#CMD", Tag::Command},
    {u"#Pause", Tag::Pause, "pause"},
};

// A '<' this close to the end of a piece is text.
constexpr qsizetype kTagFreeTail = 3;

const Keyword* FindKeyword(QStringView body) {
    for (const Keyword& keyword : kKeywords) {
        if (body.startsWith(keyword.name.front()) && body.startsWith(keyword.name, Qt::CaseInsensitive))
            return &keyword;
    }
    return nullptr;
}

// The length of the first run of a text. Long texts are cut, between words if possible, so that a crawl's pictures
// stay small.
qsizetype FindRunEnd(QStringView text) {
    constexpr qsizetype kRunLength = 1024;
    constexpr qsizetype kSearchLength = 255;
    if (text.size() <= kRunLength)
        return text.size();
    const QStringView window = text.mid(kRunLength, kSearchLength);
    if (const qsizetype blank = window.indexOf(u' '); blank >= 0)
        return kRunLength + blank;
    const auto mark = std::ranges::find_first_of(window, QStringView(u".,!?-+/\\"));
    if (mark != window.end())
        return kRunLength + (mark - window.begin());
    return text[kRunLength].isLowSurrogate() ? kRunLength + 1 : kRunLength;
}

class CMarkupParser {
public:
    CMarkupParser(const CGfxTextItem& style, const CGfxSeparatorList& separators, bool rightToLeft)
        : m_separators(separators), m_rightToLeft(rightToLeft) {
        m_style.CopyStyleFrom(style);
    }

    // Each line is put in display order as it comes, so that a parse that stops early costs only what it took.
    GfxTextItems Parse(QStringView text, const TextLineCheck& goOn);

private:
    void AddLine(QStringView line);
    void EndLine();
    void SplitSeparators(QStringView line);
    void AddSeparator(const GfxSeparator& separator);
    void ParseMarkup(QStringView piece);
    void ApplyTag(const Keyword& keyword, QStringView attrText);
    void ApplyFace(const CGfxMarkupAttrs& attrs);
    void ApplyEdge(const CGfxMarkupAttrs& attrs);
    void ApplyShadow(const CGfxMarkupAttrs& attrs);
    void ApplyFont(const CGfxMarkupAttrs& attrs);
    void ApplyPosition(const CGfxMarkupAttrs& attrs);
    void ApplyFontStyle(uint32_t mask, bool on);
    void AddCommands(const CGfxMarkupAttrs& attrs);
    void FlushRun(QStringView text);
    void AddRun(QStringView text) { AddStyled<CGfxTextRun>(text); }

    template <class Item>
    Item& AddStyled(QStringView text) {
        auto& item = static_cast<Item&>(*m_items.emplace_back(std::make_unique<Item>()));
        item.CopyStyleFrom(m_style);
        item.SetText(text.toString());
        return item;
    }

    const CGfxSeparatorList& m_separators;
    const bool m_rightToLeft;
    CGfxTextRun m_style; // what the next run gets
    GfxTextItems m_items;
};

GfxTextItems CMarkupParser::Parse(QStringView text, const TextLineCheck& goOn) {
    const auto isLineEnd = [](QChar character) { return character == u'\r' || character == u'\n'; };
    const bool readsRightToLeft = ReadsRightToLeft(text, m_rightToLeft);
    for (bool first = true; !text.isEmpty(); first = false) {
        const qsizetype end = std::ranges::find_if(text, isLineEnd) - text.begin();
        const auto lineStart = static_cast<ptrdiff_t>(m_items.size());
        AddLine(ReorderLineForDisplay(text.first(end), readsRightToLeft, first).replace(u'\t', u' '));
        if (end == text.size())
            break;
        EndLine();
        if (goOn && !goOn(std::span(m_items).subspan(lineStart)))
            break;
        const bool isPair = end + 1 < text.size() && isLineEnd(text[end + 1]) && text[end + 1] != text[end];
        text = text.sliced(end + (isPair ? 2 : 1));
    }
    if (m_items.empty())
        AddRun({});
    return std::move(m_items);
}

void CMarkupParser::AddLine(QStringView line) {
    const auto first = static_cast<ptrdiff_t>(m_items.size());
    SplitSeparators(line);
    if (m_rightToLeft)
        std::reverse(m_items.begin() + first, m_items.end());
}

void CMarkupParser::EndLine() {
    if (m_items.empty() || m_items.back()->EndsLine())
        AddRun({});
    m_items.back()->SetEndsLine(true);
}

void CMarkupParser::SplitSeparators(QStringView line) {
    qsizetype start = 0;
    for (qsizetype position = 0; position < line.size();) {
        const GfxSeparator* separator = m_separators.Match(line.sliced(position));
        if (!separator) {
            ++position;
            continue;
        }
        if (position > start)
            ParseMarkup(line.sliced(start, position - start));
        AddSeparator(*separator);
        start = position += separator->text.size();
    }
    ParseMarkup(line.sliced(start));
}

void CMarkupParser::AddSeparator(const GfxSeparator& separator) {
    if (HasExtension(separator.file, ".kxa"))
        AddStyled<CGfxAnimRun>(separator.text).SetAnimation(separator.file, separator.position);
    else
        AddStyled<CGfxAutoSizeRun>(separator.text).SetPicture(separator.file, separator.size, separator.position);
    CGfxLineStyle outline = m_style.GetLineStyle();
    outline.width = 0;
    m_items.back()->SetLineStyle(outline);
}

void CMarkupParser::ParseMarkup(QStringView piece) {
    qsizetype pending = 0;
    qsizetype close = -1;
    for (qsizetype open = piece.indexOf(u'<'); open >= 0 && open + kTagFreeTail < piece.size();
         open = piece.indexOf(u'<', std::max(open + 1, pending))) {
        if (close < open)
            close = piece.indexOf(u'>', open);
        if (close < 0)
            break;
        const QStringView body = piece.sliced(open + 1, close - open - 1);
        if (const Keyword* keyword = FindKeyword(body)) {
            FlushRun(piece.sliced(pending, open - pending));
            ApplyTag(*keyword, body.sliced(keyword->name.size()));
            pending = close + 1;
        }
    }
    FlushRun(piece.sliced(pending));
}

void CMarkupParser::ApplyTag(const Keyword& keyword, QStringView attrText) {
    CGfxMarkupAttrs attrs = ParseMarkupAttrs(attrText);
    if (keyword.tag == Tag::Pause && attrs.empty())
        attrs.emplace_back();
    if (keyword.shorthand && !attrs.empty() && attrs.front().name.isEmpty())
        attrs.front().name = keyword.shorthand;

    switch (keyword.tag) {
    case Tag::Face:
        return ApplyFace(attrs);
    case Tag::Edge:
        return ApplyEdge(attrs);
    case Tag::Shadow:
        return ApplyShadow(attrs);
    case Tag::Font:
        return ApplyFont(attrs);
    case Tag::Position:
        return ApplyPosition(attrs);
    case Tag::Italic:
    case Tag::EndItalic:
        return ApplyFontStyle(kFontMaskItalic, keyword.tag == Tag::Italic);
    case Tag::Bold:
    case Tag::EndBold:
        return ApplyFontStyle(kFontMaskBold, keyword.tag == Tag::Bold);
    case Tag::Command:
    case Tag::Pause:
        return AddCommands(attrs);
    }
}

void CMarkupParser::ApplyFace(const CGfxMarkupAttrs& attrs) {
    CGfxFill fill = m_style.GetFaceFill();
    ApplyFillAttrs(fill, attrs);
    m_style.SetFaceFill(fill);
}

void CMarkupParser::ApplyEdge(const CGfxMarkupAttrs& attrs) {
    CGfxLineStyle line = m_style.GetLineStyle();
    for (const GfxMarkupAttr& attr : attrs) {
        if (attr.Is("size"))
            line.width = static_cast<float>(attr.GetNumber(0, 20));
        else if (attr.Is("join"))
            line.join = static_cast<GfxLineJoin>(attr.GetNumber(0, 3));
        else if (attr.Is("dash"))
            line.dash = static_cast<GfxDashStyle>(attr.GetNumber(0, 4));
        else if (attr.Is("pos"))
            line.position = static_cast<GfxOutlinePosition>(attr.GetNumber(0, 3));
    }
    m_style.SetLineStyle(line);
    CGfxFill fill = m_style.GetLineFill();
    ApplyFillAttrs(fill, attrs);
    m_style.SetLineFill(fill);
}

void CMarkupParser::ApplyShadow(const CGfxMarkupAttrs& attrs) {
    CGfxShadowStyle shadow = m_style.GetShadowStyle();
    for (const GfxMarkupAttr& attr : attrs) {
        if (attr.Is("type"))
            shadow.type = attr.GetNumber(0, 1);
        else if (attr.Is("offset"))
            shadow.offset = static_cast<float>(attr.GetNumber(0, 255));
        else if (attr.Is("angle"))
            shadow.angle = static_cast<float>(attr.GetNumber(0, 360) * std::numbers::pi / 180);
    }
    m_style.SetShadowStyle(shadow);
    CGfxFill fill = m_style.GetShadowFill();
    ApplyFillAttrs(fill, attrs);
    m_style.SetShadowFill(fill);
}

void CMarkupParser::ApplyFont(const CGfxMarkupAttrs& attrs) {
    CGfxFontStyle font = m_style.GetFont();
    for (const GfxMarkupAttr& attr : attrs) {
        if (attr.Is("face"))
            font.face = attr.value;
        else if (attr.Is("size"))
            font.size = static_cast<float>(attr.GetNumber(1, kGfxMaxExtent));
    }
    m_style.SetFont(font);
}

void CMarkupParser::ApplyPosition(const CGfxMarkupAttrs& attrs) {
    GfxPointF offset = m_style.GetSubOffset();
    for (const GfxMarkupAttr& attr : attrs) {
        if (attr.Is("x"))
            offset.x = static_cast<float>(attr.GetNumber(-kGfxMaxExtent, kGfxMaxExtent));
        else if (attr.Is("y"))
            offset.y = static_cast<float>(attr.GetNumber(-kGfxMaxExtent, kGfxMaxExtent));
    }
    m_style.SetSubOffset(offset);
}

void CMarkupParser::ApplyFontStyle(uint32_t mask, bool on) {
    m_style.SetFont({.style = on ? ~0u : 0u}, mask);
}

void CMarkupParser::AddCommands(const CGfxMarkupAttrs& attrs) {
    for (const GfxMarkupAttr& attr : attrs) {
        if (attr.Is("pause"))
            m_items.push_back(std::make_unique<CGfxTextCmd>(CGfxTextCmd::kPause, std::max(attr.GetNumber(), 0)));
    }
}

void CMarkupParser::FlushRun(QStringView text) {
    do {
        const qsizetype end = FindRunEnd(text);
        AddRun(text.first(end));
        text = text.sliced(end);
    } while (!text.isEmpty());
}

} // namespace

GfxTextItems BuildTextItems(const QString& text, const CGfxTextItem& style, const CGfxSeparatorList& separators,
                            bool rightToLeft, const TextLineCheck& goOn) {
    return CMarkupParser(style, separators, rightToLeft).Parse(text, goOn);
}

void NormalizeLineEnds(QString& text) {
    QString normalized;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'\n' && !normalized.endsWith(u'\r'))
            normalized += u'\r';
        normalized += text[index];
        if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] != u'\n')
            normalized += u'\n';
    }
    text = normalized;
}

#include "common/kit/richtext/HtmlPass.h"

#include "common/foundation/MulDiv.h"
#include "platform/system/Resources.h"

namespace {

constexpr int kTabWidth = 32;
constexpr int kRoomAroundRule = 8;

// The tags that open a styled level, each with the name by which its closing tag finds that level.
const std::map<QString, QString> kStyleNames = {
    {"b", "bold"},          {"i", "italic"},
    {"em", "italic"},       {"u", "underline"},
    {"s", "strikeout"},     {"strike", "strikeout"},
    {"font", "font"},       {"span", "span"},
    {"a", "link"},          {"left", "left"},
    {"center", "center"},   {"right", "right"},
    {"justify", "justify"}, {"baseline", "baseline"},
    {"top", "top"},         {"vcenter", "vcenter"},
    {"middle", "vcenter"},  {"bottom", "bottom"},
    {"body", "body"},       {"h1", "h1"},
    {"h2", "h2"},           {"h3", "h3"},
    {"h4", "h4"},           {"h5", "h5"},
    {"h6", "h6"},           {"code", "code"},
    {"pre", "pre"},         {"big", "big"},
    {"small", "small"},     {"sub", "sub"},
    {"sup", "sup"},
};

QString Transform(const QString& text, HtmlTransform transform) {
    if (transform == HtmlTransform::None)
        return text;
    if (transform == HtmlTransform::Upper)
        return text.toUpper();
    QString lower = text.toLower();
    if (transform == HtmlTransform::Capitalize)
        for (qsizetype index = 0; index < lower.size(); ++index)
            if (index == 0 || lower[index - 1] == ' ')
                lower[index] = lower[index].toUpper();
    return lower;
}

} // namespace

CSize CHtmlPass::Run(const CRect& rect) {
    ApplyRule("body");
    return PassContent(m_document.content, rect);
}

CSize CHtmlPass::PassContent(HtmlContent& content, CRect rect) {
    CSize total;
    for (auto& piece : content) {
        CSize size;
        if (auto* table = std::get_if<CMHtmlTable>(&piece))
            size = IsMeasuring() ? MeasureTable(*table) : DrawTable(*table, rect.Translated(0, total.cy));
        else
            size = PassBlock(std::get<HtmlBlock>(piece), rect.Translated(0, total.cy));
        total = {std::max(total.cx, size.cx), LimitExtent(total.cy + size.cy)};
    }
    return total;
}

// Styles --------------------------------------------------------------------------------------------------------------

CHtmlStyleReader CHtmlPass::GetReader() {
    return {m_style, m_drawer.m_enabled ? std::nullopt : std::optional(m_drawer.m_disabledColor)};
}

void CHtmlPass::ApplyRule(const QString& selector) {
    if (const auto rule = m_drawer.m_rules.find(selector.toLower()); rule != m_drawer.m_rules.end())
        GetReader().ApplyDeclarations(rule->second);
}

void CHtmlPass::PassStyleTag(const HtmlToken& tag) {
    const auto known = kStyleNames.find(tag.text);
    if (known == kStyleNames.end())
        return;
    const QString& name = known->second;
    if (tag.kind == HtmlToken::Kind::Opening) {
        m_levels.push_back({name, m_style});
        OpenStyle(name, tag.attributes);
    } else if (!m_levels.empty() && m_levels.back().name == name) {
        m_style = m_levels.back().style;
        m_levels.pop_back();
    }
}

void CHtmlPass::OpenStyle(const QString& styleName, const HtmlProperties& attributes) {
    if (styleName == "bold") {
        m_style.weight = std::min(m_style.weight * 2, 900);
    } else if (styleName == "italic") {
        m_style.italic = !m_style.italic;
    } else if (styleName == "underline") {
        m_style.underline = !m_style.underline;
    } else if (styleName == "strikeout") {
        m_style.strikeOut = !m_style.strikeOut;
    } else if (styleName == "font") {
        GetReader().ApplyFontTag(attributes);
    } else if (styleName == "span") {
        for (const auto& [name, value] : attributes)
            if (name == "class")
                ApplyRule("." + value);
    } else if (styleName == "link") {
        GetReader().ApplyLinkTag(attributes);
        ApplyRule(++m_linkIndex == m_drawer.m_hotLink ? "a:hover" : "a:link");
    } else if (styleName == "justify") {
        m_style.align = HtmlAlign::Justify;
    } else if (styleName == "left" || styleName == "center" || styleName == "right") {
        GetReader().ApplyDeclarations({{"text-align", styleName}});
    } else if (styleName == "baseline" || styleName == "top" || styleName == "vcenter" || styleName == "bottom") {
        GetReader().ApplyDeclarations({{"vertical-align", styleName}});
    } else {
        ApplyRule(styleName);
    }
}

// Running text --------------------------------------------------------------------------------------------------------

CSize CHtmlPass::PassBlock(HtmlBlock& block, const CRect& rect) {
    m_flow = {.block = &block, .rect = rect, .position = rect.TopLeft()};
    PassStyleTag({HtmlToken::Kind::Opening, "body"});
    StartLine();
    for (const HtmlToken& token : block.tokens)
        PassToken(token);
    if (m_flow.position.x != m_flow.lineStart)
        EndLine(1);
    PassStyleTag({HtmlToken::Kind::Closing, "body"});

    int width = 0;
    for (const CMHtmlLine& line : block.lines)
        width = std::max(width, line.width);
    for (const CMHtmlLine& line : block.lines)
        width = std::max(width, LimitExtent(line.width + MulDiv(width, line.percent, 100)));
    return {width, m_flow.position.y - rect.top};
}

void CHtmlPass::PassToken(const HtmlToken& token) {
    if (token.kind == HtmlToken::Kind::Text)
        PassText(Transform(token.text, m_style.transform));
    else if (token.text == "br")
        EndLine(token.count);
    else if (token.text == "t")
        Advance(token.count * kTabWidth - (m_flow.position.x - m_flow.rect.left) % kTabWidth);
    else if (token.text == "string")
        PassString(token.attributes);
    else if (token.text == "hr")
        PassRule(token.attributes);
    else if (token.text == "bmp" || token.text == "icon" || token.text == "ilst")
        PassImage(token);
    else
        PassStyleTag(token);
}

void CHtmlPass::StartLine() {
    const std::vector<CMHtmlLine>& lines = m_flow.block->lines;
    CMHtmlLine& line = m_flow.line;
    line = m_flow.lineIndex < lines.size() ? lines[m_flow.lineIndex] : CMHtmlLine{.align = m_style.align};

    const int available = m_flow.rect.Width();
    const int spare = std::max(available - line.width - MulDiv(available, line.percent, 100), 0);
    const int indent = line.align == HtmlAlign::Center ? spare / 2 : line.align == HtmlAlign::Right ? spare : 0;
    m_flow.lineStart = m_flow.position.x = m_flow.rect.left + indent;
}

void CHtmlPass::EndLine(int count) {
    CMHtmlLine& line = m_flow.line;
    if (IsMeasuring()) {
        line.width = m_flow.position.x - m_flow.rect.left;
        line.height = line.height == 0 ? GetFontMetrics(m_style.GetFont()).height : line.height + line.descent;
        m_flow.block->lines.push_back(line);
    }
    ++m_flow.lineIndex;
    m_flow.position.y = m_flow.rect.top + LimitExtent(m_flow.position.y - m_flow.rect.top + count * line.height);
    StartLine();
}

void CHtmlPass::Advance(int64_t pixels) {
    m_flow.position.x = m_flow.rect.left + LimitExtent(m_flow.position.x - m_flow.rect.left + pixels);
}

// Takes room in the line for a piece that stands `ascent` above its baseline, and returns its top left corner.
CPoint CHtmlPass::Place(CSize size, int ascent) {
    CMHtmlLine& line = m_flow.line;
    if (IsMeasuring()) {
        line.height = std::max(line.height, ascent);
        line.descent = std::max(line.descent, size.cy - ascent);
        line.align = m_style.align;
    }
    const std::array tops = {0, (line.height - size.cy) / 2, line.height - ascent, line.height - line.descent - ascent};
    const CPoint corner = m_flow.position + CPoint{0, tops.at(static_cast<size_t>(m_style.verticalAlign))};
    Advance(size.cx);
    return corner;
}

void CHtmlPass::AddHotArea(const CRect& rect) {
    if (m_style.linkKind != HtmlLinkKind::None)
        m_document.hotAreas.push_back({rect, m_style.linkKind, m_linkIndex, m_style.link});
}

void CHtmlPass::PassText(const QString& text) {
    const CFont font = m_style.GetFont();
    const CSize size = MeasureText(font, text);
    const CPoint at = Place(size, GetFontMetrics(font).ascent);
    if (IsMeasuring())
        return;
    AddHotArea(CRect::FromSize(at, size));
    m_dc->SetFont(font);
    m_dc->SetTextColor(m_style.textColor);
    m_dc->SetBkColor(m_style.opaque ? m_style.colors.back : kNoColor);
    m_dc->TextOut(at.x, at.y, text);
    if (m_style.overline)
        m_dc->FillSolidRect(CRect::FromSize(at, {size.cx, m_style.IsBold() ? 2 : 1}), m_style.textColor);
}

void CHtmlPass::PassString(const HtmlProperties& attributes) {
    for (const auto& [name, value] : attributes)
        if (const QByteArray text = name == "idres" ? LoadResource(value) : QByteArray(); !text.isEmpty())
            return PassText(QString::fromUtf8(text).trimmed());
}

void CHtmlPass::PassRule(const HtmlProperties& attributes) {
    const CMHtmlStyle around = m_style;
    m_style.borderWidth = 1;
    ApplyRule("hr");
    const HtmlExtent length = GetReader().ApplyRuleTag(attributes);
    const CMHtmlStyle rule = std::exchange(m_style, around);

    const int width = IsMeasuring() && length.percent ? 1 : length.Of(m_flow.rect.Width());
    const int height = rule.borderWidth + kRoomAroundRule;
    const int left = Place({width, height}, height).x;
    if (!IsMeasuring()) {
        const int top = m_flow.position.y + m_flow.line.height / 2 - rule.borderWidth / 2;
        m_dc->FillSolidRect(CRect::FromSize(left, top, width, rule.borderWidth), rule.textColor);
    } else if (length.percent) {
        m_flow.line.percent = LimitExtent(m_flow.line.percent + length.value);
    }
}

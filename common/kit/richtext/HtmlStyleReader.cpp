#include "common/kit/richtext/HtmlStyleReader.h"

#include "common/foundation/MulDiv.h"
#include "common/foundation/NumberText.h"
#include "common/kit/richtext/HtmlColors.h"

namespace {

constexpr int kPixelsPerInch = 96;
constexpr std::array kNumberedFontSizes = {8, 10, 12, 14, 18, 24, 36};

template <class T>
struct Keyword {
    const char* word;
    T value;
};

constexpr Keyword<int> kWeights[] = {{"", 400}, {"normal", 400}, {"bold", 700}, {"bolder", 900}, {"lighter", 100}};
constexpr Keyword<bool> kSlants[] = {{"", false}, {"normal", false}, {"italic", true}, {"oblique", true}};
constexpr Keyword<HtmlAlign> kAligns[] = {
    {"", HtmlAlign::Left}, {"left", HtmlAlign::Left}, {"center", HtmlAlign::Center}, {"right", HtmlAlign::Right}};
constexpr Keyword<HtmlVerticalAlign> kVerticalAligns[] = {
    {"", HtmlVerticalAlign::Baseline},     {"baseline", HtmlVerticalAlign::Baseline},
    {"middle", HtmlVerticalAlign::Middle}, {"vcenter", HtmlVerticalAlign::Middle},
    {"top", HtmlVerticalAlign::Top},       {"bottom", HtmlVerticalAlign::Bottom},
};
constexpr Keyword<HtmlTransform> kTransforms[] = {
    {"", HtmlTransform::None},
    {"none", HtmlTransform::None},
    {"uppercase", HtmlTransform::Upper},
    {"lowercase", HtmlTransform::Lower},
    {"capitalize", HtmlTransform::Capitalize},
};
constexpr Keyword<BorderStyle> kBorderStyles[] = {
    {"", BorderStyle::None},         {"none", BorderStyle::None},     {"solid", BorderStyle::Solid},
    {"dotted", BorderStyle::Dotted}, {"dashed", BorderStyle::Dashed}, {"double", BorderStyle::Double},
};
constexpr Keyword<FillKind> kFills[] = {
    {"transparent", FillKind::None},
    {"solid", FillKind::Solid},
    {"hgradient", FillKind::Horizontal},
    {"vgradient", FillKind::Vertical},
    {"hcgradient", FillKind::HorizontalAndBack},
    {"vcgradient", FillKind::VerticalAndBack},
    {"3hgradient", FillKind::HorizontalThreeColors},
    {"3vgradient", FillKind::VerticalThreeColors},
};
constexpr Keyword<const char*> kBorderWidths[] = {{"thin", "75%"}, {"medium", "100%"}, {"thick", "125%"}};

template <class T, size_t count>
T Choose(const Keyword<T> (&keywords)[count], const QString& word, std::type_identity_t<T> otherwise) {
    for (const Keyword<T>& keyword : keywords)
        if (word == QLatin1String(keyword.word))
            return keyword.value;
    return otherwise;
}

int ReadWeight(const QString& value) {
    return Choose(kWeights, value, LimitExtent(ParseInt64(value)));
}

// Decimal, or hexadecimal after "0x".
int64_t ReadUnsigned(const QString& value) {
    return value.startsWith("0x", Qt::CaseInsensitive) ? ParseHex(value) : ParseInt64(value);
}

ColorRef ReadPlainColor(const QString& value, ColorRef current) {
    if (value.startsWith('#')) {
        bool isHex = false;
        const uint32_t rgb = value.mid(1).toUInt(&isHex, 16);
        return isHex && value.size() == 7 ? ArgbToColorRef(rgb) : current;
    }
    if (!value.isEmpty() && value.front().isDigit())
        return ReadUnsigned(value) & 0xFFFFFF;
    return FindHtmlColor(value).value_or(current);
}

uint32_t ReadImageStyle(const QString& letters, const ShadowStyle& shadow) {
    const uint32_t shadowBit = shadow.blurred ? ImageStyle::BlurredShadow : ImageStyle::Shadow;
    return (letters.contains('g') ? ImageStyle::Grey : 0) | (letters.contains('d') ? ImageStyle::Darker : 0) |
           (letters.contains('l') ? ImageStyle::Lighter : 0) |
           (letters.contains('s') && shadow.IsCast() ? shadowBit : 0);
}

} // namespace

// Values --------------------------------------------------------------------------------------------------------------

int CHtmlStyleReader::ReadLength(const QString& value, int current, bool isFontSize) const {
    if (value.isEmpty())
        return current;
    const QString digits = value.startsWith('+') || value.startsWith('-') ? value.mid(1) : value;
    const int number = LimitExtent(ParseInt64(digits));
    if (digits.endsWith('%'))
        return LimitExtent(MulDiv(current, number, 100));

    const QString unit = digits.right(2);
    if (unit == "em" || unit == "ex")
        return LimitExtent(number * GetFontMetrics(m_style.GetFont()).height);
    constexpr Keyword<int> kHundredthsPerInch[] = {
        {"px", 100 * kPixelsPerInch}, {"in", 100}, {"cm", 254}, {"mm", 2540}, {"pt", 7200}, {"pc", 600}};
    if (const int perInch = Choose(kHundredthsPerInch, unit, 0))
        return LimitExtent(number * kPixelsPerInch * 100 / perInch);

    const int plain = LimitExtent(ReadUnsigned(digits));
    return isFontSize && plain >= 1 && plain <= std::ssize(kNumberedFontSizes) ? kNumberedFontSizes[plain - 1] : plain;
}

HtmlExtent CHtmlStyleReader::ReadExtent(const QString& value) const {
    return {ReadLength(value, 100), value.isEmpty() || value.endsWith('%')};
}

ColorRef CHtmlStyleReader::ReadColor(const QString& value, ColorRef current) const {
    return m_disabledColor.value_or(ReadPlainColor(value, current));
}

void CHtmlStyleReader::SetFontStyles(const QString& letters) {
    bool on = true;
    for (const QChar letter : letters) {
        if (letter == 'b')
            m_style.weight = on ? 700 : 400;
        else if (letter == 'i')
            m_style.italic = on;
        else if (letter == 'u')
            m_style.underline = on;
        else if (letter == 's')
            m_style.strikeOut = on;
        else if (letter == 'o')
            m_style.overline = on;
        else if (letter != '+' && letter != '-')
            continue;
        on = letter != '-';
    }
}

void CHtmlStyleReader::SetDecoration(const QString& words) {
    for (const QString& word : QString(words.isEmpty() ? "none" : words).replace(',', ' ').split(' ')) {
        if (word == "none")
            m_style.underline = m_style.strikeOut = m_style.overline = false;
        m_style.underline |= word == "underline";
        m_style.strikeOut |= word == "line-through";
        m_style.overline |= word == "overline";
    }
}

void CHtmlStyleReader::SetTextBackground(const QString& value) {
    m_style.opaque = !m_disabledColor && !value.isEmpty() && value != "transparent";
    if (m_style.opaque)
        m_style.colors.back = ReadColor(value, m_style.colors.back);
}

void CHtmlStyleReader::SetBorderWidth(const QString& value) {
    const char* const relative = Choose(kBorderWidths, value, nullptr);
    m_style.borderWidth = ReadLength(relative ? QString(relative) : value, m_style.borderWidth);
    if (m_style.borderWidth == 0)
        m_style.borderStyle = BorderStyle::None;
    else if (m_style.borderStyle == BorderStyle::None)
        m_style.borderStyle = BorderStyle::Solid;
}

void CHtmlStyleReader::SetBorderStyle(const QString& value) {
    m_style.borderStyle = Choose(kBorderStyles, value, m_style.borderStyle);
    if (m_style.borderStyle != BorderStyle::None && m_style.borderWidth == 0)
        m_style.borderWidth = 1;
}

// Rules ---------------------------------------------------------------------------------------------------------------

void CHtmlStyleReader::ApplyDeclarations(const HtmlProperties& declarations) {
    for (const auto& [name, value] : declarations)
        if (!ApplyFontDeclaration(name, value))
            ApplyBoxDeclaration(name, value);
}

bool CHtmlStyleReader::ApplyFontDeclaration(const QString& name, const QString& value) {
    if (name == "font-size")
        m_style.size = ReadLength(value, m_style.size, true);
    else if (name == "font-family" && !value.isEmpty())
        m_style.face = value;
    else if (name == "font-style")
        m_style.italic = Choose(kSlants, value, m_style.italic);
    else if (name == "font-weight")
        m_style.weight = ReadWeight(value);
    else if (name == "text-transform")
        m_style.transform = Choose(kTransforms, value, m_style.transform);
    else if (name == "text-decoration")
        SetDecoration(value);
    else if (name == "color")
        m_style.textColor = ReadColor(value, m_style.textColor);
    else if (name == "background-color")
        SetTextBackground(value);
    else
        return false;
    return true;
}

void CHtmlStyleReader::ApplyBoxDeclaration(const QString& name, const QString& value) {
    if (name == "text-align")
        m_style.align = Choose(kAligns, value, m_style.align);
    else if (name == "vertical-align")
        m_style.verticalAlign = Choose(kVerticalAligns, value, m_style.verticalAlign);
    else if (name == "border-color")
        m_style.borderLight = m_style.borderDark = ReadColor(value, m_style.borderLight);
    else if (name == "border-width" || name == "size")
        SetBorderWidth(value);
    else if (name == "border-style")
        SetBorderStyle(value);
    else if (name == "margin")
        m_style.cellPadding = ReadLength(value, m_style.cellPadding);
    else if (name == "padding")
        m_style.cellSpacing = ReadLength(value, m_style.cellSpacing);
}

// Tags ----------------------------------------------------------------------------------------------------------------

void CHtmlStyleReader::ApplyFontTag(const HtmlProperties& attributes) {
    for (const auto& [name, value] : attributes) {
        if (name == "face")
            ApplyFontDeclaration("font-family", value);
        else if (name == "size" || name == "weight")
            ApplyFontDeclaration("font-" + name, value);
        else if (name == "color")
            ApplyFontDeclaration(name, value);
        else if (name == "style")
            SetFontStyles(value);
        else if (name == "bkgnd")
            SetTextBackground(value);
    }
}

void CHtmlStyleReader::ApplyLinkTag(const HtmlProperties& attributes) {
    m_style.linkKind = HtmlLinkKind::Message;
    m_style.link.clear();
    for (const auto& [name, value] : attributes) {
        if (name == "href" || name == "msg") {
            m_style.linkKind = name == "href" ? HtmlLinkKind::Address : HtmlLinkKind::Message;
            m_style.link = value;
        }
    }
}

HtmlExtent CHtmlStyleReader::ApplyRuleTag(const HtmlProperties& attributes) {
    HtmlExtent length;
    for (const auto& [name, value] : attributes) {
        if (name == "width")
            length = ReadExtent(value);
        else if (name == "size")
            m_style.borderWidth = ReadLength(value, m_style.borderWidth);
        else if (name == "color")
            m_style.textColor = ReadColor(value, m_style.textColor);
    }
    return length;
}

void CHtmlStyleReader::ApplyTableTag(const HtmlProperties& attributes, bool isTable) {
    for (const auto& [name, value] : attributes) {
        if (ApplyBorderAttribute(name, value) || ApplyFillAttribute(name, value))
            continue;
        if (name == "align")
            ApplyBoxDeclaration("text-align", value);
        else if (name == "valign")
            ApplyBoxDeclaration("vertical-align", value);
        else if (name == "width")
            m_style.width = ReadLength(value, m_style.width);
        else if (name == "height")
            m_style.height = ReadLength(value, m_style.height);
        else if (isTable && name == "cellpadding")
            m_style.cellPadding = ReadLength(value, m_style.cellPadding);
        else if (isTable && name == "cellspacing")
            m_style.cellSpacing = ReadLength(value, m_style.cellSpacing);
        else if (isTable && name == "background")
            m_style.backgroundImage = value;
    }
    if (attributes.empty())
        return;
    if (m_style.borderStyle == BorderStyle::None || m_style.borderWidth == 0)
        SetBorderWidth("0");
    else if (!isTable || m_style.borderStyle != BorderStyle::Solid)
        m_style.borderWidth = 1;
}

bool CHtmlStyleReader::ApplyBorderAttribute(const QString& name, const QString& value) {
    if (name == "border")
        SetBorderWidth(value);
    else if (name == "borderstyle")
        SetBorderStyle(value);
    else if (name == "bordercolor")
        ApplyBoxDeclaration("border-color", value);
    else if (name == "bordercolorlight")
        m_style.borderLight = ReadColor(value, m_style.borderLight);
    else if (name == "bordercolordark")
        m_style.borderDark = ReadColor(value, m_style.borderDark);
    else
        return false;
    return true;
}

bool CHtmlStyleReader::ApplyFillAttribute(const QString& name, const QString& value) {
    if (m_disabledColor)
        return false;
    if (name == "bgcolor") {
        m_style.colors.back = ReadColor(value, m_style.colors.back);
        m_style.fill = std::max(m_style.fill, FillKind::Solid);
    } else if (name == "bgmidcolor") {
        m_style.colors.middle = ReadColor(value, m_style.colors.middle);
    } else if (name == "bgendcolor") {
        m_style.colors.end = ReadColor(value, m_style.colors.end);
    } else if (name == "bgeffect") {
        m_style.fill = Choose(kFills, value, static_cast<FillKind>(ReadLength(value, static_cast<int>(m_style.fill))));
    } else {
        return false;
    }
    return true;
}

CMHtmlImageAttr CHtmlStyleReader::ReadImageTag(const HtmlProperties& attributes, const ShadowStyle& shadow) const {
    CMHtmlImageAttr image;
    for (const auto& [name, value] : attributes) {
        if (name == "idres")
            image.resource = value;
        else if (name == "file")
            image.file = value;
        else if (name == "iddll")
            image.inLibrary = true;
        else if (name == "handle")
            image.handle = ReadLength(value, 0);
        else if (name == "index")
            image.index = ReadLength(value, 0);
        else if (name == "speed")
            image.speed = ReadLength(value, 0);
        else if (name == "cx" || name == "cy")
            (name == "cx" ? image.frame.cx : image.frame.cy) = ReadLength(value, 0);
        else if (name == "width" || name == "height")
            (name == "width" ? image.width : image.height) = ReadExtent(value);
        else if (name == "mask")
            image.mask = ReadPlainColor(value, 0xFF00FF);
        else if (name == "style")
            image.style = image.hotStyle = ReadImageStyle(value, shadow);
        else if (name == "hotstyle")
            image.hotStyle = ReadImageStyle(value, shadow);
    }
    return image;
}

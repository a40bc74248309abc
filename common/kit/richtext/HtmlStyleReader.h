#pragma once

#include "common/kit/richtext/HtmlScanner.h"
#include "common/kit/richtext/HtmlStyle.h"

// Applies the attributes of tags and the declarations of rules to a style. What it cannot read changes nothing.
class CHtmlStyleReader {
public:
    // With a disabled colour, every colour becomes that one and nothing gets a background.
    CHtmlStyleReader(CMHtmlStyle& style, std::optional<ColorRef> disabledColor)
        : m_style(style), m_disabledColor(disabledColor) {}

    void ApplyDeclarations(const HtmlProperties& declarations);
    void ApplyFontTag(const HtmlProperties& attributes);
    void ApplyLinkTag(const HtmlProperties& attributes);
    // Sets the text colour and the border width, and returns the rule's length.
    HtmlExtent ApplyRuleTag(const HtmlProperties& attributes);
    // For "table", "tr" and "td".
    void ApplyTableTag(const HtmlProperties& attributes, bool isTable);
    CMHtmlImageAttr ReadImageTag(const HtmlProperties& attributes, const ShadowStyle& shadow) const;

private:
    int ReadLength(const QString& value, int current, bool isFontSize = false) const;
    HtmlExtent ReadExtent(const QString& value) const;
    ColorRef ReadColor(const QString& value, ColorRef current) const;

    bool ApplyFontDeclaration(const QString& name, const QString& value);
    void ApplyBoxDeclaration(const QString& name, const QString& value);
    bool ApplyBorderAttribute(const QString& name, const QString& value);
    bool ApplyFillAttribute(const QString& name, const QString& value);
    void SetFontStyles(const QString& letters);
    void SetDecoration(const QString& words);
    void SetTextBackground(const QString& value);
    void SetBorderWidth(const QString& value);
    void SetBorderStyle(const QString& value);

    CMHtmlStyle& m_style;
    std::optional<ColorRef> m_disabledColor;
};

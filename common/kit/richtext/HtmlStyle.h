#pragma once

#include "common/kit/richtext/DrawManager.h"

enum class HtmlAlign { Left, Center, Right, Justify };
enum class HtmlVerticalAlign { Top, Middle, Bottom, Baseline };
enum class HtmlTransform { None, Upper, Lower, Capitalize };
enum class HtmlLinkKind { None, Address, Message };

// No length, and no sum of lengths, grows beyond this, so that no markup can overflow the layout's arithmetic.
constexpr int kMaxHtmlExtent = 32767;
constexpr int LimitExtent(int64_t pixels) {
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, kMaxHtmlExtent));
}

// What tags and style rules change. Lengths are in pixels.
struct CMHtmlStyle {
    QString face = "Tahoma";
    int size = 16; // of a line
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool overline = false;
    HtmlTransform transform = HtmlTransform::None;
    ColorRef textColor = 0;
    bool opaque = false; // text stands on the back colour

    HtmlAlign align = HtmlAlign::Left;
    HtmlVerticalAlign verticalAlign = HtmlVerticalAlign::Baseline;

    FillKind fill = FillKind::None;
    FillColors colors;
    QString backgroundImage;
    BorderStyle borderStyle = BorderStyle::None;
    int borderWidth = 0;
    ColorRef borderLight = 0;
    ColorRef borderDark = 0;
    int width = 0;
    int height = 0;
    int cellPadding = 2;
    int cellSpacing = 0;

    HtmlLinkKind linkKind = HtmlLinkKind::None;
    QString link;

    bool IsBold() const { return weight >= 600; }
    CFont GetFont() const {
        constexpr int kLargest = 1000;
        // A line is about a fifth higher than its characters.
        return {face, std::clamp((size * 5 + 3) / 6, 1, kLargest), IsBold(), italic, underline, strikeOut};
    }
};

// A length in pixels, or in per cent of something.
struct HtmlExtent {
    int value = 100;
    bool percent = true;

    int Of(int whole) const { return percent ? LimitExtent((int64_t{whole} * value + 50) / 100) : value; }
};

// The attributes of an image tag.
struct CMHtmlImageAttr {
    QString resource;
    QString file;
    bool inLibrary = false;
    int handle = 0;
    int index = 0;
    CSize frame;
    HtmlExtent width;
    HtmlExtent height;
    int speed = 0;      // ticks for each frame
    uint32_t style = 0; // ImageStyle bits
    uint32_t hotStyle = 0;
    ColorRef mask = kNoColor;
};

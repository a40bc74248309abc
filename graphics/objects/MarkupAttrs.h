#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct CGfxFill;

// One name=value pair of a markup tag.
struct GfxMarkupAttr {
    QString name;
    QString value;

    bool Is(const char* other) const { return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; }
    // Hexadecimal after a '#', else decimal.
    int32_t GetNumber() const;
    int32_t GetNumber(int32_t least, int32_t most) const;
};

using CGfxMarkupAttrs = std::vector<GfxMarkupAttr>;

// Reads what follows a tag's keyword. A name may be empty.
CGfxMarkupAttrs ParseMarkupAttrs(QStringView text);

// Applies the attributes that describe a fill and ignores the others.
void ApplyFillAttrs(CGfxFill& fill, const CGfxMarkupAttrs& attrs);

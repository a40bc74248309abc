#pragma once

#include "platform/system/Geometry.h"

#include <QString>

// The designer's settings, most of them in section "Options" of "Glyphon.ini". Window thread only.

int GetOptionInt(const QString& key, int fallback);
// Empty when the key is missing.
QString GetOptionText(const QString& key);
void WriteOption(const QString& key, int value);
void WriteOption(const QString& key, const QString& text);

// Whether new texts run from right to left.
bool GetRightToLeftOption();
void WriteRightToLeftOption(bool rightToLeft);

// The size of a page in pixels, and the shape in which it is displayed.
struct WorldSettings {
    static constexpr int kMinSide = 64;
    static constexpr int kMaxWidth = 16384;
    static constexpr int kMaxHeight = 4096;

    int width = 720;
    int height = 576;
    int aspectX = 0;
    int aspectY = 0;

    static WorldSettings Load();
    void Save() const;

    bool HasAspect() const { return aspectX > 0 && aspectY > 0; }
    // A page pixel's displayed height over its width.
    double GetPixelAspect() const;
    CSize GetSize() const { return {width, height}; }
    bool operator==(const WorldSettings&) const = default;
};

extern WorldSettings g_World;

// What the work area draws over the page.
struct GuideSettings {
    static constexpr int kWhole = 10000;

    bool safeArea = true;
    bool horizontalCenter = false;
    bool verticalCenter = false;
    CRect safeEdges{1000, 1000, 9000, 9000}; // in 1/kWhole of the page's width and height

    static GuideSettings Load();
    void Save() const;
};

// Whether the work area labels objects with their tags. It is not stored.
extern bool g_ShowTags;

#pragma once

#include <QString>
#include <cstdint>

enum class SubtitleMode { Plain = 0, Cg = 1 };

// The tag of the text object that takes the subtitle in a CG template.
constexpr char kSubtitleTag[] = "Subtitle";
constexpr char kSubtitleSection[] = "Subtitle_Setup";

// How subtitles go on air.
struct CSubtitleStyle {
    SubtitleMode mode = SubtitleMode::Plain;
    // The template of the CG style.
    QString targetFile;

    // The plain style. Sizes are pixels of a 576-line picture and grow with the standard; colours are 0xAARRGGBB.
    QString font = "Arial";
    double fontSize = 24.0;
    uint32_t textColor = 0xFFFFFF00;
    double outlineWidth = 4.0;
    uint32_t outlineColor = 0xFF000000;

    // What the settings file lacks gets its default.
    void Load(const QString& section, const QString& file);
    bool Save(const QString& section, const QString& file) const;

    bool operator==(const CSubtitleStyle&) const = default;
};

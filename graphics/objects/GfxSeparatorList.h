#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class CFieldReader;
class CFieldWriter;

// What gives a picture in a text its size, and which of its edges is level with the text's.
enum class GfxPictureSize : uint8_t { Font, Image };
enum class GfxPicturePosition : uint8_t { Center, Bottom, Top };

// A string that a text shows as a picture, or as an animation when the file is a ".kxa".
struct GfxSeparator {
    QString text;
    QString file;
    GfxPictureSize size = GfxPictureSize::Font;
    GfxPicturePosition position = GfxPicturePosition::Center;

    bool operator==(const GfxSeparator&) const = default;
};

class CGfxSeparatorList {
public:
    GfxSeparator& Add(const QString& text, const QString& file, GfxPictureSize size, GfxPicturePosition position);
    // Ignores an index outside the list.
    void RemoveAt(int index);

    int GetCount() const { return static_cast<int>(m_separators.size()); }
    GfxSeparator& operator[](int index) { return m_separators[index]; }
    const GfxSeparator& operator[](int index) const { return m_separators[index]; }
    // The first separator with which the text starts, or null. An empty one never matches.
    const GfxSeparator* Match(QStringView text) const;
    bool operator==(const CGfxSeparatorList&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;

private:
    std::vector<GfxSeparator> m_separators;
};

#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// In design units, all positive.
struct FaceMetrics {
    int emSize = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

// A quadratic curve takes two vertices (control, end), a cubic one three. Close carries no position.
enum class OutlineCommand : uint8_t { Move, Line, Quadratic, Cubic, Close };

// In pixels from the glyph's origin on the baseline, y downwards.
struct OutlineVertex {
    float x = 0;
    float y = 0;
    OutlineCommand command = OutlineCommand::Close;
};

struct GlyphShape {
    std::vector<OutlineVertex> outline;
    int advance = 0; // whole pixels
};

struct ShapedGlyph {
    uint32_t index = 0;     // in the face
    char16_t character = 0; // the first one that the glyph stands for
    bool advances = true;   // false for a mark that sits on another glyph
    float offsetX = 0;      // where such a mark goes, in pixels from the pen, y downwards
    float offsetY = 0;
};

// One face at one size. Faces share nothing, but each is for one thread at a time.
class CFontFace {
public:
    static constexpr int kMaxPixelHeight = 16384;

    // An unknown family is substituted; missing bold and italic styles are synthesised. Null when no font can be
    // read or the em height is not from 1 to kMaxPixelHeight.
    static std::unique_ptr<CFontFace> Open(const QString& family, int pixelHeight, bool bold, bool italic);
    // Of the family's regular style. Remembered, so cheap to ask again from any thread.
    static std::optional<FaceMetrics> Measure(const QString& family);
    ~CFontFace();

    // Hinted. Nothing when the face cannot describe the glyph.
    std::optional<GlyphShape> LoadGlyph(uint32_t index);
    // From the face's kerning table, in whole pixels.
    int GetKerning(uint32_t left, uint32_t right);

    // The glyphs in display order, each line reordered by itself; not kerned, and with only the ligatures that the
    // script requires. Control characters get the space's glyph, invisible formatting characters none.
    std::vector<ShapedGlyph> ShapeString(QStringView text, bool rightToLeft);
    // The same in the order of the characters, which is taken to be the display order.
    std::vector<ShapedGlyph> ShapeStringLogical(QStringView text);

private:
    struct Engine;
    explicit CFontFace(std::unique_ptr<Engine> engine);

    std::unique_ptr<Engine> m_engine;
};

#pragma once

#include "graphics/image/RwLock.h"
#include "platform/font/FontFace.h"

#include <map>
#include <span>
#include <tuple>
#include <unordered_map>

struct FontKey {
    QString faceName;
    int height = 0;     // of the em, in pixels or in points
    int resolution = 0; // 0 for pixels, else pixels an inch
    bool bold = false;
    bool italic = false;

    bool operator<(const FontKey& other) const { return Tied() < other.Tied(); }

private:
    std::tuple<int, int, bool, bool, const QString&> Tied() const {
        return {height, resolution, bold, italic, faceName};
    }
};

struct GlyphRecord {
    GlyphShape shape;
    int left = 0; // whole pixels around the outline, from the glyph's origin
    int right = 0;
};

enum class TextOrder { AsGiven, LeftToRight, RightToLeft };

// One font with every glyph and kerning pair that has been needed of it. They only accumulate. Any thread may call.
class CFontCacheEntry {
public:
    // False when the face cannot be opened. Before the entry is shared.
    bool CreateFace(const FontKey& key);

    // Shapes the text and caches what is needed to lay it out. The face is used only here, under the write lock.
    std::vector<ShapedGlyph> PrepareText(QStringView text, TextOrder order);

    // Hold this for reading around the two calls below and the use of their results.
    CRwLock& GetLock() const { return m_lock; }
    // Null for a glyph that could not be prepared.
    const GlyphRecord* FindGlyph(uint32_t index) const;
    void ApplyKerning(uint32_t left, uint32_t right, double& x) const;

private:
    void PrepareGlyph(uint32_t index);
    void LoadKerning(std::span<const ShapedGlyph> glyphs);

    mutable CRwLock m_lock;
    std::unique_ptr<CFontFace> m_face;
    std::vector<std::unique_ptr<GlyphRecord>> m_glyphs; // by glyph index
    std::unordered_map<uint64_t, int> m_kerning;        // only pairs that have some
};

// The fonts of the process; none is ever dropped. Its lock is never held together with an entry's.
class CFontCachePool {
public:
    static CFontCachePool& Instance();

    // Null when the face cannot be opened.
    CFontCacheEntry* GetFont(const FontKey& key);

private:
    CRwLock m_lock;
    std::map<FontKey, std::unique_ptr<CFontCacheEntry>> m_entries;
};

#include "graphics/draw2d/text/GlyphCache.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72;

uint64_t PairKey(uint32_t left, uint32_t right) {
    return uint64_t{left} << 32 | right;
}

GlyphRecord MakeRecord(GlyphShape shape) {
    float left = shape.outline.empty() ? 0 : shape.outline.front().x;
    float right = left;
    for (const OutlineVertex& vertex : shape.outline) {
        if (vertex.command != OutlineCommand::Close) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
        }
    }
    return {std::move(shape), static_cast<int>(std::floor(left)), static_cast<int>(std::ceil(right))};
}

} // namespace

bool CFontCacheEntry::CreateFace(const FontKey& key) {
    const double scale = key.resolution == 0 ? 1 : key.resolution / kPointsPerInch;
    m_face = CFontFace::Open(key.faceName, static_cast<int>(std::lround(key.height * scale)), key.bold, key.italic);
    return m_face != nullptr;
}

std::vector<ShapedGlyph> CFontCacheEntry::PrepareText(QStringView text, TextOrder order) {
    const CWriteGuard guard(m_lock);
    std::vector<ShapedGlyph> glyphs = order == TextOrder::AsGiven
                                          ? m_face->ShapeStringLogical(text)
                                          : m_face->ShapeString(text, order == TextOrder::RightToLeft);
    for (const ShapedGlyph& glyph : glyphs)
        PrepareGlyph(glyph.index);
    LoadKerning(glyphs);
    return glyphs;
}

void CFontCacheEntry::PrepareGlyph(uint32_t index) {
    if (FindGlyph(index))
        return;
    if (std::optional<GlyphShape> shape = m_face->LoadGlyph(index)) {
        if (index >= m_glyphs.size())
            m_glyphs.resize(index + 1);
        m_glyphs[index] = std::make_unique<GlyphRecord>(MakeRecord(std::move(*shape)));
    }
}

void CFontCacheEntry::LoadKerning(std::span<const ShapedGlyph> glyphs) {
    const ShapedGlyph* previous = nullptr;
    for (const ShapedGlyph& glyph : glyphs) {
        if (glyph.character == u'\r') // takes no place, so its neighbours meet
            continue;
        if (const int amount = previous ? m_face->GetKerning(previous->index, glyph.index) : 0)
            m_kerning[PairKey(previous->index, glyph.index)] = amount;
        previous = &glyph;
    }
}

const GlyphRecord* CFontCacheEntry::FindGlyph(uint32_t index) const {
    return index < m_glyphs.size() ? m_glyphs[index].get() : nullptr;
}

void CFontCacheEntry::ApplyKerning(uint32_t left, uint32_t right, double& x) const {
    if (const auto pair = m_kerning.find(PairKey(left, right)); pair != m_kerning.end())
        x += pair->second;
}

CFontCachePool& CFontCachePool::Instance() {
    // Never destroyed: threads of other static objects may still lay out text while the process ends.
    static auto& pool = *new CFontCachePool;
    return pool;
}

CFontCacheEntry* CFontCachePool::GetFont(const FontKey& key) {
    {
        const CReadGuard guard(m_lock);
        if (const auto found = m_entries.find(key); found != m_entries.end())
            return found->second.get();
    }

    // Opening a face reads files, so it happens outside the lock; of two threads that race, the first one wins.
    auto entry = std::make_unique<CFontCacheEntry>();
    if (!entry->CreateFace(key))
        return nullptr;
    const CWriteGuard guard(m_lock);
    return m_entries.try_emplace(key, std::move(entry)).first->second.get();
}

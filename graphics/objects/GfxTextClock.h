#pragma once

#include "graphics/objects/GfxText.h"

#include <ctime>

// The local time of each drawing, as text.
class CGfxTextClock : public CGfxText {
public:
    CGfxTextClock();

    // With the codes of strftime; "%#H" drops the leading zero.
    const QString& GetFormat() const { return m_format; }
    void SetFormat(const QString& format) { Change(m_format, format); }
    // Seconds added to the time.
    int32_t GetOffset() const { return m_offset; }
    void SetOffset(int32_t seconds) { Change(m_offset, seconds); }

    void UpdateTime(std::time_t now = std::time(nullptr));

    void Draw(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    void EnsureRun();

    QString m_format;
    int32_t m_offset = 0;
    std::time_t m_lastTime = 0;
};

#include "graphics/objects/GfxTextClock.h"

#include "common/foundation/TimeText.h"
#include "graphics/objects/Fields.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr char kDefaultFormat[] = "%H:%M:%S";
constexpr FieldKey kFormat{"TimeFormat", "TimeFormat"};
constexpr FieldKey kOffsetHours{"OfsHr", "OfsHr"};
constexpr double kSecondsPerHour = 3600;

} // namespace

CGfxTextClock::CGfxTextClock() : CGfxText(GfxObjectType::TextClock), m_format(kDefaultFormat) {
    EnsureRun();
}

// Gives the clock the size of a typical time until it is first drawn.
void CGfxTextClock::EnsureRun() {
    if (m_items.empty())
        m_items.push_back(MakeRun("23:59:59"));
    LayoutItems();
}

void CGfxTextClock::UpdateTime(std::time_t now) {
    m_lastTime = now + m_offset;
    if (m_items.empty())
        EnsureRun();
    m_items.front()->SetText(FormatDateTime(QDateTime::fromSecsSinceEpoch(m_lastTime), m_format));
    LayoutItems();
}

void CGfxTextClock::Draw(GfxGraphics* graphics) {
    UpdateTime();
    CGfxText::Draw(graphics);
}

void CGfxTextClock::CopyFrom(const CGfxObject& other) {
    CGfxText::CopyFrom(other);
    if (const auto* clock = SameKind<CGfxTextClock>(other)) {
        m_format = clock->m_format;
        m_offset = clock->m_offset;
    }
}

void CGfxTextClock::Load(const CFieldReader& in) {
    CGfxText::Load(in);
    in.Always(kFormat, NarrowText{m_format}, kDefaultFormat);
    m_offset = TruncToInt(std::round(in.Get(kOffsetHours, 0.f) * kSecondsPerHour));
    EnsureRun();
}

void CGfxTextClock::Save(const CFieldWriter& out) const {
    CGfxText::Save(out);
    out.Always(kFormat, NarrowText{m_format});
    out.Optional(kOffsetHours, static_cast<float>(m_offset / kSecondsPerHour));
}

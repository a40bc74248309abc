#include "trimmer/TimeCodeField.h"

namespace {

enum Field { kHours, kMinutes, kSeconds, kFrames };

} // namespace

void CTimeCodeField::Create(CWnd* parent, int id) {
    AddField(2, 0, 23, 0, ":");
    AddField(2, 0, 59, 0, ":");
    AddField(2, 0, 59, 0, ".");
    AddField(2, 0, 99, 0);
    CreateWnd({}, Style::TabChild | EditStyle::Center, {}, parent, id, ExStyle::ClientEdge);
}

void CTimeCodeField::ShowTimeCode(RefTime time) {
    const TimeCode code = m_clip.ToTimeCode(time);
    SetFieldValue(kHours, code.hours);
    SetFieldValue(kMinutes, code.minutes);
    SetFieldValue(kSeconds, code.seconds);
    SetFieldValue(kFrames, code.frames);
}

RefTime CTimeCodeField::ReadTimeCode() const {
    return m_clip.FromTimeCode(
        {GetFieldValue(kHours), GetFieldValue(kMinutes), GetFieldValue(kSeconds), GetFieldValue(kFrames)});
}

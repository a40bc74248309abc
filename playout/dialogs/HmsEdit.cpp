#include "playout/dialogs/HmsEdit.h"

#include "common/foundation/TimeText.h"

void CHmsEdit::Create(CWnd* parent, int id, const CRect& rect, bool withFourthField) {
    AddField(2, 0, 23, 0, ":");
    AddField(2, 0, 59, 0, ":");
    AddField(2, 0, 59, 0, withFourthField ? ":" : "");
    if (withFourthField)
        AddField(2, 0, 59, 0);
    CMFieldEdit::Create(Style::TabChild | EditStyle::Center, rect, parent, id, ExStyle::ClientEdge);
}

void CHmsEdit::SetTime(int64_t time) {
    const Hms parts = SplitMsToHms(time);
    SetFieldValue(0, parts.hours);
    SetFieldValue(1, parts.minutes);
    SetFieldValue(2, parts.seconds);
    FormatFields();
}

int64_t CHmsEdit::GetTime() const {
    return HmsToMs(GetFieldValue(0), GetFieldValue(1), GetFieldValue(2));
}

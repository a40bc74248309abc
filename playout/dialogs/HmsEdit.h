#pragma once

#include "common/kit/FieldEdit.h"

// A time as hours, minutes and seconds. Its values are milliseconds, of which whole seconds show.
class CHmsEdit final : public CMFieldEdit {
public:
    // The fourth field is for the eye only.
    void Create(CWnd* parent, int id, const CRect& rect, bool withFourthField = false);

    void SetTime(int64_t time);
    int64_t GetTime() const;
};

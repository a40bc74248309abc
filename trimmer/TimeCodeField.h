#pragma once

#include "common/kit/FieldEdit.h"
#include "trimmer/ClipTiming.h"

// An edit for a time of the clip, as hours, minutes, seconds and frames.
class CTimeCodeField : public CMFieldEdit {
public:
    // The timing outlives the field.
    explicit CTimeCodeField(const ClipTiming& clip) : m_clip(clip) {}

    void Create(CWnd* parent, int id);
    void ShowTimeCode(RefTime time);
    RefTime ReadTimeCode() const;

private:
    const ClipTiming& m_clip;
};

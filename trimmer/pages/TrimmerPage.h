#pragma once

#include "common/kit/WDlgClass.h"

// A page of the trimmer's tabs. It has a window only while its tab is chosen.
class CTrimmerPage : public CWDlgClass {
public:
    // Leaves the keys to the trimmer window, whose shortcuts work wherever the focus is.
    bool PreTranslateMessage(const InputMessage&) override { return false; }
};

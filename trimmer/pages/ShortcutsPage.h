#pragma once

#include "trimmer/pages/TrimmerPage.h"

// A drawing of the numeric keypad with the function of each key.
class CShortcutsPage : public CTrimmerPage {
    void OnPaint(CDC& dc) override;
};

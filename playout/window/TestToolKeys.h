#pragma once

#include "platform/window/Input.h"

#include <QString>

// Watches for the word that opens the test tool, typed in the main window under the operator lock: its letters and
// digits in turn, its capitals with Shift.
class CTestToolKeys {
public:
    // True for the key that completes the word; an empty word is never completed.
    bool Follow(const InputMessage& message, const QString& word);

private:
    size_t m_step = 0;
};

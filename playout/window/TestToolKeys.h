#pragma once

#include "platform/window/Input.h"

// Watches for the word that opens the test tool: "CastoRa7", typed in the main window under the operator lock.
class CTestToolKeys {
public:
    // True for the key that completes the word.
    bool Follow(const InputMessage& message);

private:
    size_t m_step = 0;
};

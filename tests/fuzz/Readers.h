#pragma once

#include "tests/support/TestSupport.h"

#include <span>

// One reader of outside data. Both functions may keep files in the folder.
struct Reader {
    const char* name;
    // Reads the bytes, and uses what they gave as a program would.
    void (*read)(const QByteArray& bytes, const CScratchFolder& folder);
    // Sound inputs to start from.
    QByteArrayList (*makeSeeds)(const CScratchFolder& folder);
};

std::span<const Reader> GetReaders();

#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// What a timer on air can be told. The values travel in render commands.
enum class TimerCommandCode : uint32_t {
    Start = 1,
    Stop = 2,
    SetDirection = 3, // data: 0 up, 1 down
    SetTime = 10,     // data: milliseconds
};

// Names with their values, in the order in which they were set.
using TagPairs = std::vector<std::pair<QString, QString>>;

// What is put into a page's tagged objects when it is loaded: texts, and property texts.
struct LayerTags {
    TagPairs values;
    TagPairs commands;
};

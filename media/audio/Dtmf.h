#pragma once

#include <array>
#include <string_view>

// A key sounds the frequency of its row together with that of its column.
constexpr std::string_view kDtmfKeys = "123A456B789C*0#D";
constexpr int kDtmfGroupSize = 4;
// In Hz: the rows, then the columns.
constexpr std::array<double, 2 * kDtmfGroupSize> kDtmfFrequencies = {697, 770, 852, 941, 1209, 1336, 1477, 1633};

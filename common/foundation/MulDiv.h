#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

// value * multiplier / divisor without overflow on the way, rounded to nearest with halves away from zero.
// A result beyond the value's type saturates, and a divisor of 0 gives 0.
template <std::signed_integral T>
constexpr T MulDiv(T value, int64_t multiplier, int64_t divisor) {
    __extension__ using Wide = __int128;
    if (divisor == 0)
        return 0;
    const Wide product = Wide{value} * multiplier;
    const Wide half = (product < 0) == (divisor < 0) ? divisor / 2 : -(divisor / 2);
    return static_cast<T>(
        std::clamp<Wide>((product + half) / divisor, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

#pragma once

#include "calculation/calc_error.h"

#include <cmath>
#include <limits>

// Conversions of computed values to whole numbers. A value outside the Integer range (an absurd width
// or floor area) stops the calculation instead of overflowing.

namespace zob {

// Whether the value, cut toward zero, is an Integer; false for infinities and NaN.
inline bool fits_int(long double value) {
    return value > static_cast<long double>(std::numeric_limits<int>::min()) - 1.0L &&
           value < static_cast<long double>(std::numeric_limits<int>::max()) + 1.0L;
}

inline int to_int_checked(long double value) {
    if (!fits_int(value))
        throw CalculationError("waarde buiten bereik van een geheel getal");
    return static_cast<int>(value);
}

// Cuts toward zero.
inline int trunc_int(long double value) {
    return to_int_checked(std::trunc(value));
}

// Nearest whole number, halves to the even neighbour.
inline long double round_half_even(long double value) {
    return std::nearbyint(value);
}

} // namespace zob

#pragma once

#include "calculation/whole_numbers.h"

namespace zob {

// Persons that a flow capacity dc (persons per second) lets through in the given number of seconds,
// cut to a whole number. The product is formed in extended precision, as the stored figures were:
// without the tolerance a 2.0 m single door gives 109 per 30 s, not 110.
inline int doorlaat(int seconden, double dc) {
    return to_int_checked(static_cast<long double>(seconden) * static_cast<long double>(dc) + 0.00001L);
}

inline int doorlaat_zonder_marge(int seconden, double dc) {
    return to_int_checked(static_cast<long double>(seconden) * static_cast<long double>(dc));
}

} // namespace zob

#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace zob {

// Seconds as minutes and seconds, "mm'ss " with one blank at the end: 150 gives "02'30 ".
inline std::string tijd_tekst(int seconden) {
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%02d'%02d ", seconden / 60, seconden % 60);
    return tekst;
}

// A number shown as a whole number, halves away from zero.
inline std::string heel_getal(double waarde) {
    return std::to_string(static_cast<long long>(std::round(waarde)));
}

} // namespace zob

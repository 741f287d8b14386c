#pragma once

#include <string>

// Sets of area indices held as text: every index framed by blanks (" 12 "), so that membership is a
// substring search that never takes 1 for 12.

namespace zob {

inline std::string framed(int index) {
    return " " + std::to_string(index) + " ";
}

inline bool holds(const std::string& set, int index) {
    return set.find(framed(index)) != std::string::npos;
}

} // namespace zob

#pragma once

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

// Sets of area indices held as text: every index framed by blanks (" 12 "), so that membership is a
// substring search that never takes 1 for 12.

namespace zob {

inline std::string framed(int index) {
    return " " + std::to_string(index) + " ";
}

// set += framed(index), without the temporary texts: the analysis grows its sets by one index per area
// it walks into, for every scenario.
inline void append_framed(std::string& set, int index) {
    char tekst[16];
    tekst[0] = ' ';
    char* end = std::to_chars(tekst + 1, tekst + sizeof tekst - 1, index).ptr;
    *end++ = ' ';
    set.append(tekst, static_cast<std::size_t>(end - tekst));
}

inline bool holds(const std::string& set, int index) {
    return set.find(framed(index)) != std::string::npos;
}

// The same set as flags by area position 0 to hoogste, for walks that test membership often; indices
// above hoogste are no areas and are left out.
using AreaSet = std::vector<char>;

inline AreaSet parse_set(const std::string& set, int hoogste) {
    AreaSet flags(static_cast<std::size_t>(hoogste < 0 ? 0 : hoogste) + 1, 0);
    std::size_t pos = 0;
    while (pos < set.size()) {
        if (!std::isdigit(static_cast<unsigned char>(set[pos]))) {
            ++pos;
            continue;
        }
        long long value = 0;
        while (pos < set.size() && std::isdigit(static_cast<unsigned char>(set[pos]))) {
            if (value <= hoogste)
                value = value * 10 + (set[pos] - '0');
            ++pos;
        }
        if (value <= hoogste)
            flags[static_cast<std::size_t>(value)] = 1;
    }
    return flags;
}

inline bool in(const AreaSet& set, int i) {
    return i >= 0 && i < static_cast<int>(set.size()) && set[static_cast<std::size_t>(i)] != 0;
}

inline void put(AreaSet& set, int i) {
    if (i >= 0 && i < static_cast<int>(set.size()))
        set[static_cast<std::size_t>(i)] = 1;
}

} // namespace zob

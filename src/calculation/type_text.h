#pragma once

#include <string>
#include <string_view>

namespace zob {

// Passage types, fire ratings and kinds are recognised by case-sensitive substrings of their texts.
inline bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

inline bool is_trappenhuis(const std::string& soort) {
    return soort == "trappenhuis";
}

} // namespace zob

/*
 * Small text helpers that build a new string and leave their input unchanged.
 */
#include "text.h"

namespace zob {

std::string replace(std::string_view text, char c, char b) {
    std::string result(text);
    for (char& ch : result)
        if (ch == c)
            ch = b;
    return result;
}

std::string replace(std::string_view text, std::string_view s, std::string_view b) {
    std::string result(text);
    if (s.empty() || b.find(s) != std::string_view::npos)
        return result;
    // Searching from the start also catches matches formed by an earlier replacement: "aa" to "a"
    // turns "aaaa" into "aaa", "aa" and finally "a".
    for (auto at = result.find(s); at != std::string::npos; at = result.find(s))
        result.replace(at, s.size(), b);
    return result;
}

std::string LTrim(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

} // namespace zob

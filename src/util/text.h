#pragma once

#include <string>
#include <string_view>

namespace zob {

// The text with every c replaced by b.
std::string replace(std::string_view text, char c, char b);
// The text with s replaced by b again and again, each search starting from the beginning, until s no
// longer occurs. A replacement that contains s would never finish: the text then comes back unchanged.
std::string replace(std::string_view text, std::string_view s, std::string_view b);
// The text without its leading blanks.
std::string LTrim(std::string_view text);

} // namespace zob

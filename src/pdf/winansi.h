#pragma once

#include <string>
#include <string_view>

namespace zob::pdf {

// UTF-8 text as the bytes of the PDF's WinAnsiEncoding, which is Windows-1252 for every character the
// reports print. A character outside that code page, and a byte that is no valid UTF-8, becomes "?".
std::string winansi_bytes(std::string_view utf8);

// The code point of a WinAnsi byte; 0 for the five bytes the code page leaves undefined.
char32_t winansi_code_point(unsigned char byte);

} // namespace zob::pdf

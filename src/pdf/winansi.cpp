#include "winansi.h"

#include <array>
#include <cstdint>

namespace zob::pdf {

namespace {

// The code points that Windows-1252 puts at the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr std::array<char32_t, 32> kWindowsRow8 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kWindowsRow8.size(); ++i)
        if (cp != 0 && kWindowsRow8[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// The next code point of the text from position i, which it moves past the sequence; nothing valid
// gives a replacement that encode turns into "?".
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8)
        return 0xFFFD;
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

char32_t winansi_code_point(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindowsRow8[byte - 0x80] : byte;
}

std::string winansi_bytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += encode(next_code_point(utf8, i));
    return out;
}

} // namespace zob::pdf

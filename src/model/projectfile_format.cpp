#include "projectfile_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zob {

namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals the first 256 code points. The
// five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own number, as Windows converts them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t cp1252_char(unsigned char b) {
    return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b);
}

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = make_crc_table();

// Tables for eight bytes at a time (slicing by 8): table k advances a byte through k more zero bytes.
// The running checksum covers every byte of a file, so it is the reader's hottest loop.
constexpr std::array<std::array<std::uint32_t, 256>, 8> make_crc_slices() {
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    slices[0] = make_crc_table();
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t n = 0; n < 256; ++n)
            slices[k][n] = (slices[k - 1][n] >> 8) ^ slices[0][slices[k - 1][n] & 0xFF];
    return slices;
}
constexpr auto kCrcSlices = make_crc_slices();

// The low byte of the character each file byte decodes to: what the checksum sees of it.
constexpr std::array<char, 256> make_low_bytes() {
    std::array<char, 256> low{};
    for (int b = 0; b < 256; ++b)
        low[b] = static_cast<char>(cp1252_char(static_cast<unsigned char>(b)) & 0xFF);
    return low;
}
constexpr auto kLowBytes = make_low_bytes();

std::uint32_t crc_update(std::uint32_t crc, unsigned char lowByte) {
    return kCrcTable[(crc ^ lowByte) & 0xFF] ^ (crc >> 8);
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The checksum over the characters that file bytes decode to. Eight plain ASCII bytes, the usual
// case, enter the checksum as they are; a byte above 0x7F enters as the low byte of its character.
std::uint32_t crc_update_cp1252(std::uint32_t crc, std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little);
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w = load8(p);
        if (w & kHighBits) {
            std::array<char, 8> low;
            for (std::size_t i = 0; i < 8; ++i)
                low[i] = kLowBytes[static_cast<unsigned char>(p[i])];
            std::memcpy(&w, low.data(), sizeof w);
        }
        const std::uint64_t x = w ^ crc;
        crc = kCrcSlices[7][x & 0xFF] ^ kCrcSlices[6][(x >> 8) & 0xFF] ^ kCrcSlices[5][(x >> 16) & 0xFF] ^
              kCrcSlices[4][(x >> 24) & 0xFF] ^ kCrcSlices[3][(x >> 32) & 0xFF] ^
              kCrcSlices[2][(x >> 40) & 0xFF] ^ kCrcSlices[1][(x >> 48) & 0xFF] ^ kCrcSlices[0][x >> 56];
    }
    // The last one to seven bytes in at most two steps of up to four, each with the tables of its
    // length: a serial byte loop here would cost as much as the whole words before.
    while (n > 0) {
        const std::size_t k = std::min<std::size_t>(n, 4);
        std::uint32_t x = crc;
        std::uint32_t next = k == 4 ? 0 : crc >> (8 * k);
        for (std::size_t j = 0; j < k; ++j) {
            const auto low = static_cast<unsigned char>(kLowBytes[static_cast<unsigned char>(p[j])]);
            next ^= kCrcSlices[k - 1 - j][(x ^ low) & 0xFF];
            x >>= 8;
        }
        crc = next;
        p += k;
        n -= k;
    }
    return crc;
}

std::string hex8(std::uint32_t crc) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(8, '0');
    for (int i = 7; i >= 0; --i, crc >>= 4)
        hex[i] = kHex[crc & 0xF];
    return hex;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at pos and advances past it; an invalid byte gives kInvalid and
// advances by one byte.
char32_t next_utf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        ++pos;
        return kInvalid;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return kInvalid;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += extra + 1;
    return cp;
}

char cp1252_byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The position of the first CR or LF at or after pos, or the size when there is none. Lines are
// short: one comparison of sixteen bytes usually finds the end.
std::size_t find_line_end(std::string_view bytes, std::size_t pos) {
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= size; pos += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const int marks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)));
        if (marks)
            return pos + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(marks)));
    }
#endif
    while (pos < size && data[pos] != '\r' && data[pos] != '\n')
        ++pos;
    return pos;
}

// The number of lines in the bytes: every LF, and every CR that no LF follows.
std::size_t count_lines(std::string_view bytes) {
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t lines = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the bytes at i + 1 telling whether an LF follows each CR; a byte is an
    // LF or a lone CR, never both, so each counter byte grows by at most one per step.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 17 <= size) {
        __m128i counts = _mm_setzero_si128();
        for (int step = 0; step < 255 && i + 17 <= size; ++step, i += 16) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(w, cr));
            counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(w, lf), loneCr));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        lines += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\n')
            ++lines;
        else if (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'))
            ++lines;
    }
    return lines;
}

} // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        if (b < 0x80)
            out += static_cast<char>(b);
        else
            append_utf8(out, cp1252_char(b));
    }
    return out;
}

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            out += text[pos++];
            continue;
        }
        const char32_t cp = next_utf8(text, pos);
        out += cp == kInvalid ? '?' : cp1252_byte(cp);
    }
    return out;
}

std::string format_real(double value) {
    if (!std::isfinite(value))
        value = 0;
    char buf[400]; // the largest double takes 309 integer digits
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
    std::string_view text(buf, res.ptr - buf);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    return std::string(text);
}

std::string format_integer(int value) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// True when the eight bytes at p are all decimal digits.
bool eight_digits(const char* p) {
    const std::uint64_t w = load8(p);
    return ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
           0x3333333333333333ull;
}

// The value of eight decimal digits at p, the first the most significant.
std::uint64_t eight_digits_value(const char* p) {
    std::uint64_t w = load8(p) - 0x3030303030303030ull;
    w = (w * 10) + (w >> 8); // pairs of digits
    w = (((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    return w;
}

// The value of the plain form the writer uses ("-12.50000000": a sign, digits, a point and digits),
// when its digits fit in a double exactly: the digits as a whole number divided by an exact power of
// ten is then the correctly rounded value, as from_chars gives it. False for any other form.
bool plain_decimal(std::string_view num, double& value) {
    std::size_t i = 0;
    const bool negative = num.front() == '-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    const std::size_t intStart = i;
    for (; i < num.size() && is_digit(num[i]); ++i, ++count)
        digits = digits * 10 + static_cast<unsigned>(num[i] - '0');
    if (i == intStart || count > 15)
        return false;
    if (i < num.size()) {
        if (num[i] != '.')
            return false;
        const std::size_t fracStart = ++i;
        // The writer's eight decimals at once.
        if (num.size() - i >= 8 && count <= 7 && eight_digits(num.data() + i)) {
            digits = digits * 100000000 + eight_digits_value(num.data() + i);
            i += 8;
            count += 8;
        }
        for (; i < num.size() && is_digit(num[i]); ++i, ++count)
            digits = digits * 10 + static_cast<unsigned>(num[i] - '0');
        decimals = static_cast<int>(i - fracStart);
        if (i != num.size() || decimals == 0 || count > 15)
            return false;
    }
    // Fifteen digits stay below 2^53, and every such whole number is a double.
    value = static_cast<double>(digits) / kExactPowersOfTen[static_cast<std::size_t>(decimals)];
    if (negative)
        value = -value;
    return true;
}

} // namespace

bool parse_real(std::string_view line, double& value) {
    std::size_t b = 0;
    while (b < line.size() && is_blank(line[b]))
        ++b;
    std::size_t e = line.size();
    while (e > b && is_blank(line[e - 1]))
        --e;
    std::string_view num = line.substr(b, e - b);
    if (!num.empty() && num.front() == '+' && num.size() > 1 && num[1] != '-')
        num.remove_prefix(1);
    if (num.empty() || !(num.front() == '-' || num.front() == '.' || is_digit(num.front())))
        return false;
    if (plain_decimal(num, value))
        return true;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), value);
    return res.ec == std::errc{} && res.ptr == num.data() + num.size() && std::isfinite(value);
}

bool parse_integer(std::string_view line, int& value) {
    std::size_t b = 0;
    while (b < line.size() && is_blank(line[b]))
        ++b;
    std::string_view num = line.substr(b);
    if (!num.empty() && num.front() == '+' && num.size() > 1 && num[1] != '-')
        num.remove_prefix(1);
    if (num.empty() || !(num.front() == '-' || is_digit(num.front())))
        return false;
    // Up to nine digits cannot overflow: the usual short count or index without from_chars.
    if (num.size() <= 9 && is_digit(num.front()) &&
        std::all_of(num.begin(), num.end(), [](char c) { return is_digit(c); })) {
        value = 0;
        for (char c : num)
            value = value * 10 + (c - '0');
        return true;
    }
    const auto res = std::from_chars(num.data(), num.data() + num.size(), value);
    return res.ec == std::errc{} && res.ptr == num.data() + num.size();
}

bool version_lower(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order, which for these texts is UTF-16 code order.
    return a.compare(b) < 0;
}

std::string CRCExecute(std::string_view utf8Text) {
    std::uint32_t crc = 0;
    std::size_t pos = 0;
    while (pos < utf8Text.size()) {
        const std::size_t start = pos;
        const char32_t cp = next_utf8(utf8Text, pos);
        if (cp == kInvalid) {
            crc = crc_update(crc, static_cast<unsigned char>(utf8Text[start]));
        } else if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            crc = crc_update(crc, (0xD800 + (v >> 10)) & 0xFF);
            crc = crc_update(crc, (0xDC00 + (v & 0x3FF)) & 0xFF);
        } else {
            crc = crc_update(crc, cp & 0xFF);
        }
    }
    return hex8(crc);
}

// The CRC runs along with the text, so only its value and the text's length need keeping; a fold
// starts it again over the eight digits.
void ChecksumText::flush() {
    crc_ = crc_update_cp1252(crc_, std::string_view(waiting_.data(), nrWaiting_));
    nrWaiting_ = 0;
}

void ChecksumText::append(std::string_view cp1252Line) {
    if (cp1252Line.empty()) {
        // nothing enters, but the length may still have passed the fold
    } else if (nrWaiting_ + cp1252Line.size() <= waiting_.size()) {
        std::memcpy(waiting_.data() + nrWaiting_, cp1252Line.data(), cp1252Line.size());
        nrWaiting_ += cp1252Line.size();
    } else {
        flush();
        crc_ = crc_update_cp1252(crc_, cp1252Line);
    }
    length_ += cp1252Line.size();
    if (length_ > 500) {
        flush();
        const std::string folded = hex8(crc_);
        crc_ = 0;
        for (unsigned char b : folded)
            crc_ = crc_update(crc_, b);
        length_ = folded.size();
    }
}

std::string ChecksumText::value() const {
    return hex8(crc_update_cp1252(crc_, std::string_view(waiting_.data(), nrWaiting_)));
}

void LineWriter::put(std::string_view text, bool checked) {
    std::string flat;
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            flat += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
        }
        text = flat;
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    std::string encoded;
    if (!ascii) {
        encoded = utf8_to_cp1252(text);
        text = encoded;
    }
    if (checked)
        checksum_.append(text);
    out_ += text;
    out_ += "\r\n";
}

LineReader::LineReader(std::string_view bytes) : bytes_(bytes), totalLines_(count_lines(bytes)) {
    if (!bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r')
        ++totalLines_;
}

std::optional<std::string_view> LineReader::readln() {
    if (at_end())
        return std::nullopt;
    const std::size_t e = find_line_end(bytes_, pos_);
    const std::string_view line = bytes_.substr(pos_, e - pos_);
    if (e + 1 < bytes_.size() && bytes_[e] == '\r' && bytes_[e + 1] == '\n')
        pos_ = e + 2;
    else
        pos_ = e + 1;
    ++linesRead_;
    return line;
}

std::optional<std::string_view> LineReader::jreadln() {
    auto line = readln();
    if (line)
        checksum_.append(*line);
    return line;
}

} // namespace zob

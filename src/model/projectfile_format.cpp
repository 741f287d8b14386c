#include "projectfile_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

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

} // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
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

std::optional<double> parse_real(std::string_view line) {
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
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), value);
    if (res.ec != std::errc{} || res.ptr != num.data() + num.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parse_integer(std::string_view line) {
    std::size_t b = 0;
    while (b < line.size() && is_blank(line[b]))
        ++b;
    std::string_view num = line.substr(b);
    if (!num.empty() && num.front() == '+' && num.size() > 1 && num[1] != '-')
        num.remove_prefix(1);
    if (num.empty() || !(num.front() == '-' || is_digit(num.front())))
        return std::nullopt;
    int value = 0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), value);
    if (res.ec != std::errc{} || res.ptr != num.data() + num.size())
        return std::nullopt;
    return value;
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
void ChecksumText::append(std::string_view cp1252Line) {
    for (unsigned char b : cp1252Line)
        crc_ = crc_update(crc_, static_cast<unsigned char>(kLowBytes[b]));
    length_ += cp1252Line.size();
    if (length_ > 500) {
        const std::string folded = hex8(crc_);
        crc_ = 0;
        for (unsigned char b : folded)
            crc_ = crc_update(crc_, b);
        length_ = folded.size();
    }
}

std::string ChecksumText::value() const {
    return hex8(crc_);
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

LineReader::LineReader(std::string_view bytes) : bytes_(bytes) {
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (bytes_[i] == '\n') {
            ++totalLines_;
        } else if (bytes_[i] == '\r') {
            ++totalLines_;
            if (i + 1 < bytes_.size() && bytes_[i + 1] == '\n')
                ++i;
        }
    }
    if (!bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r')
        ++totalLines_;
}

std::optional<std::string_view> LineReader::readln() {
    if (at_end())
        return std::nullopt;
    std::size_t e = pos_;
    while (e < bytes_.size() && bytes_[e] != '\r' && bytes_[e] != '\n')
        ++e;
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

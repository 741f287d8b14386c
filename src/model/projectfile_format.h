#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The building blocks of the project file: its character encoding, the number encodings, the version
// order and the checksum. Lines are exchanged with colleagues on Windows, so what goes to disk is
// Windows-1252 with CR LF line ends, whatever the locale of this process.

namespace zob {

// Windows-1252 bytes to UTF-8. Every byte maps to one character; the five bytes the code page leaves
// undefined map to the control characters with the same number, so that they survive a round trip.
std::string cp1252_to_utf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. A character outside the code page, and a byte that is not valid UTF-8,
// becomes "?".
std::string utf8_to_cp1252(std::string_view text);

// Reals are written with exactly eight decimals and "." as separator; a value that is not finite is
// written as 0 so that the file can always be read back, and a value that rounds to zero carries no
// minus sign.
std::string format_real(double value);
std::string format_integer(int value);

// Number lines as the reader takes them: blanks before the number are allowed, "." is the only decimal
// separator, and anything else on the line makes the line malformed (no value).
// The forms with an out-parameter leave value unspecified when they return false; the reader uses
// them, as an optional comes back through memory and stalls its hottest calls.
bool parse_real(std::string_view line, double& value);
bool parse_integer(std::string_view line, int& value);
inline std::optional<double> parse_real(std::string_view line) {
    double value = 0;
    return parse_real(line, value) ? std::optional<double>(value) : std::nullopt;
}
inline std::optional<int> parse_integer(std::string_view line) {
    int value = 0;
    return parse_integer(line, value) ? std::optional<int>(value) : std::nullopt;
}

// True when version a is lower than version b: plain character order, so every version beginning with
// "X" is later than every version beginning with a digit, and a prefix is lower than the longer text.
bool version_lower(std::string_view a, std::string_view b);

// The checksum value of a text: reflected CRC-32 (polynomial 0xEDB88320) over the low byte of each
// UTF-16 code of the text, initial value 0, no final inversion, as eight lower-case hex digits. The key
// argument of the original routine was always 0 and is left out.
std::string CRCExecute(std::string_view utf8Text);

// The running checksum text over the lines of a project file. Lines are given as Windows-1252 bytes
// and enter as the characters they decode to; whenever the running text grows past 500 characters it
// is replaced by its own checksum value.
class ChecksumText {
public:
    void append(std::string_view cp1252Line);
    std::string value() const;

private:
    void flush();

    std::uint32_t crc_ = 0;  // checksum of the running text, up to the waiting bytes
    std::size_t length_ = 0; // characters in the running text
    // Short lines wait here and enter the checksum together at the next fold, eight bytes at a time
    // across their ends: a project file holds about one line per ten bytes.
    std::array<char, 1024> waiting_{};
    std::size_t nrWaiting_ = 0;
};

// Writes project-file lines into a buffer, CR LF after each; the lines written with jwriteln enter
// the running checksum. Texts are UTF-8 inside and go out as Windows-1252; a line break inside a value
// is written as a blank, so that a value can never break the layout.
class LineWriter {
public:
    void jwriteln(std::string_view text) { put(text, true); }
    void jwriteln(int value) { put(format_integer(value), true); }
    void jwriteln_real(double value) { put(format_real(value), true); }
    void jwriteln_bool(bool value) { put(value ? "1" : "0", true); }
    // A line outside the checksum (the checksum line itself and everything after it).
    void writeln(std::string_view text) { put(text, false); }
    void writeln(int value) { put(format_integer(value), false); }
    void writeln_real(double value) { put(format_real(value), false); }

    std::string checksum() const { return checksum_.value(); }
    const std::string& bytes() const { return out_; }
    std::string take_bytes() { return std::move(out_); }

private:
    void put(std::string_view text, bool checked);
    std::string out_;
    ChecksumText checksum_;
};

// Reads project-file lines from a buffer of file bytes. A line ends at CR LF, at a lone LF or at a
// lone CR; the end of the buffer ends the last line. Lines are handed out as raw Windows-1252 bytes;
// those read with jreadln enter the running checksum.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);

    // The next line, or nothing when the file has ended.
    std::optional<std::string_view> jreadln();
    std::optional<std::string_view> readln();

    bool at_end() const { return pos_ >= bytes_.size(); }
    // Lines not yet read: the bound for every count the file announces.
    std::size_t remaining_lines() const { return totalLines_ - linesRead_; }
    // The number of the line read last, counted from 1.
    std::size_t line_number() const { return linesRead_; }
    std::string checksum() const { return checksum_.value(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t totalLines_ = 0;
    std::size_t linesRead_ = 0;
    ChecksumText checksum_;
};

} // namespace zob

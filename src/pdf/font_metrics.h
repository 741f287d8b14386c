#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zob::pdf {

// What the writer needs of a font that it names but does not embed: the advance width of every
// WinAnsi byte and the values of the font descriptor, in thousandths of the text size.
struct FontMetrics {
    std::array<int, 256> widths{};
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    std::array<int, 4> bbox{};
    int italicAngle = 0;
};

// The metrics of Arial and Arial Bold, taken from Liberation Sans, which has Arial's widths and is the
// font viewers put in its place. Read once from the installed font files; throws std::runtime_error
// when they cannot be read.
const FontMetrics& arial_metrics();
const FontMetrics& arial_bold_metrics();

// Metrics of a TrueType font file; throws std::runtime_error naming the file when it is no usable font.
FontMetrics read_truetype_metrics(const std::string& fileName);

// The advance of WinAnsi bytes, in thousandths of the text size.
int text_advance(const FontMetrics& metrics, std::string_view winansi);

} // namespace zob::pdf

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Number parsing and formatting that never depends on the process locale. Project files always use
// "." as decimal separator; typed input may use "," or "."; shown numbers use the display separator,
// which the application takes from the user's locale at start-up.

namespace zob {

// An invalid number in a text that had to be converted.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decimal separator of shown numbers, '.' until the application sets it.
void set_display_decimal_separator(char separator);
char display_decimal_separator();

// 0 for an empty or blank text; otherwise the integer in the text (leading blanks allowed, nothing
// after the digits). Throws ConversionError.
int jstrtoint(std::string_view text);
// True with value := jstrtoint(text); false with value unchanged when the text holds no integer.
bool Str2Int(std::string_view text, int& value);

// The real value of a text with "," or "." as decimal separator; blank counts as 0. Throws
// ConversionError.
double qstrtofloat(std::string_view text);
// The real value of a number in a file, where "." is the only decimal separator; blank counts as 0.
// Throws ConversionError.
double file_strtofloat(std::string_view text);
double jstrtofloat(std::string_view text);
// The typed value rounded half away from zero to at most `decimals` decimals; blank gives 0.
double Fstrtofloat(std::string_view text, int decimals);

// Formats with a pattern of the form "0", "00", "0.0", "0.00", "0.0##": the zeros before the point give
// the least number of integer digits, the zeros after it the least and zeros plus '#' the most number
// of decimals. Rounds half away from zero on the value's decimal form of 15 significant digits.
std::string format_float(double value, std::string_view pattern, char separator);
std::string format_float(double value, std::string_view pattern);

// "-" for 0, else the decimal text.
std::string Jinttostr(int n);
// The last width + 1 characters of n's decimal text after width zeros (or blanks) were put in front.
std::string format_int(int n, int width);
std::string format_intSpace(int n, int width);
// Minutes and seconds as "mm'ss " (two digits at least, then an apostrophe, then one blank at the end).
std::string format_tijd(int seconds);

} // namespace zob

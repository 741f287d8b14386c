/*
 * Converts text to integers and reals and formats numbers as text. The real parsers share
 * parseReal, which rewrites its input into one plain form for std::from_chars; reals are formatted
 * by format_float, which rounds on a string of decimal digits instead of on the double. The only
 * shared state is the display separator, used by the format_float overload that takes no
 * separator. Text that is no number raises ConversionError, which Str2Int turns into false.
 */
#include "numbers.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zob {

namespace {

// Atomic, so one thread may set it while another formats.
std::atomic<char> displaySeparator{'.'};

// Control characters such as tab and newline count as blank. The cast keeps bytes above 127 from
// turning negative and passing as blank.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool allBlank(std::string_view text) {
    for (char c : text)
        if (!isBlank(c))
            return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void invalidInteger(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void invalidFloat(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

// Adds one unit in the last place of a string of decimal digits, growing it on a carry out.
void incrementDigits(std::string& digits) {
    // "199" becomes "200". When each digit is a 9, or there are none, the loop runs out and a 1
    // goes in front: "999" becomes "1000" and "" becomes "1".
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Digit limits read from a pattern: "0.0##" gives 1, 1 and 3. A '0' after the point raises both
// decimal limits, so minDecimals never exceeds maxDecimals.
struct Pattern {
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

Pattern parsePattern(std::string_view pattern) {
    Pattern p;
    auto point = pattern.find('.');
    std::string_view integerPart = pattern.substr(0, point);
    for (char c : integerPart)
        if (c == '0')
            ++p.minInteger;
    if (point != std::string_view::npos) {
        for (char c : pattern.substr(point + 1)) {
            if (c == '0') {
                ++p.minDecimals;
                ++p.maxDecimals;
            } else if (c == '#') {
                ++p.maxDecimals;
            }
        }
    }
    return p;
}

} // namespace

void set_display_decimal_separator(char separator) {
    displaySeparator.store(separator);
}

char display_decimal_separator() {
    return displaySeparator.load();
}

int jstrtoint(std::string_view text) {
    if (allBlank(text))
        return 0;
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        invalidInteger(text);
    long long value = 0;
    for (char c : rest) {
        if (!isDigit(c))
            invalidInteger(text);
        value = value * 10 + (c - '0');
        // Checked at each digit, so a long text cannot overflow the long long. One above the
        // largest int passes here because the sign is applied later: "-2147483648" is valid, while
        // "2147483648" is refused after the loop.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            invalidInteger(text);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        invalidInteger(text);
    return static_cast<int>(value);
}

bool Str2Int(std::string_view text, int& value) {
    try {
        // A throw leaves before the assignment, which keeps the caller's value unchanged.
        value = jstrtoint(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

namespace {

// The real value of a text holding one of the given decimal separators at most once.
double parseReal(std::string_view text, std::string_view separators) {
    if (allBlank(text))
        return 0;
    std::string_view rest = text;
    // The allBlank test has left at least one other character, so neither trimming loop can empty
    // the view.
    while (isBlank(rest.front()))
        rest.remove_prefix(1);
    while (isBlank(rest.back()))
        rest.remove_suffix(1);

    // Optional sign, digits with at most one decimal separator (either one), optional exponent.
    std::string normal;
    std::size_t i = 0;
    if (rest[i] == '+' || rest[i] == '-') {
        // A plus is dropped, since std::from_chars accepts only a minus in front of the number.
        if (rest[i] == '-')
            normal += '-';
        ++i;
    }
    bool mantissaDigit = false;
    bool separatorSeen = false;
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (isDigit(c)) {
            mantissaDigit = true;
            normal += c;
        } else if (separators.find(c) != std::string_view::npos && !separatorSeen) {
            // Either separator becomes '.', once. A second one ends the loop and is then refused
            // as it is no exponent mark: "1,5" gives 1.5, but "1.234,5" throws.
            separatorSeen = true;
            normal += '.';
        } else {
            break;
        }
    }
    if (!mantissaDigit)
        invalidFloat(text);
    if (i < rest.size()) {
        if (rest[i] != 'e' && rest[i] != 'E')
            invalidFloat(text);
        normal += 'e';
        ++i;
        if (i < rest.size() && (rest[i] == '+' || rest[i] == '-'))
            normal += rest[i++];
        bool exponentDigit = false;
        for (; i < rest.size() && isDigit(rest[i]); ++i) {
            exponentDigit = true;
            normal += rest[i];
        }
        if (!exponentDigit || i != rest.size())
            invalidFloat(text);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // A value outside the range of double, such as "1e999", is an error too and does not become
    // infinity.
    if (ec != std::errc() || end != normal.data() + normal.size())
        invalidFloat(text);
    return value;
}

} // namespace

double qstrtofloat(std::string_view text) {
    return parseReal(text, ".,");
}

double file_strtofloat(std::string_view text) {
    return parseReal(text, ".");
}

double jstrtofloat(std::string_view text) {
    return allBlank(text) ? 0 : qstrtofloat(text);
}

double Fstrtofloat(std::string_view text, int decimals) {
    if (allBlank(text))
        return 0;
    // For decimals 2 the pattern is "0.##"; a negative count works as 0. The explicit '.' keeps
    // this round trip independent of the display separator.
    std::string pattern = "0." + std::string(static_cast<std::size_t>(std::max(decimals, 0)), '#');
    return qstrtofloat(format_float(qstrtofloat(text), pattern, '.'));
}

std::string format_float(double value, std::string_view pattern, char separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const Pattern p = parsePattern(pattern);

    // 15 significant digits: "d.dddddddddddddde+xx".
    char buffer[48];
    // Fifteen digits hide the binary tail: 2.675 is stored slightly lower but prints as
    // 2.67500000000000e+00, so it rounds to 2.68 with two decimals.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string_view shown(buffer);
    std::string digits;
    digits += shown[0];
    // Skips position 1, the decimal point, which the C locale may print as another character.
    digits += shown.substr(2, 14);
    int exponent = 0;
    std::string_view exponentText = shown.substr(shown.find('e') + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // From here on the number is digits with its point after integerDigits places. 0.05 has
    // exponent -2, so one zero goes in front and the count becomes 0; 1e20 needs 21 places and
    // gets six zeros appended.
    int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        digits.insert(0, static_cast<std::size_t>(-integerDigits), '0');
        integerDigits = 0;
    } else if (integerDigits > static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    }

    // Round half away from zero at the last allowed decimal.
    const std::size_t kept = static_cast<std::size_t>(integerDigits + p.maxDecimals);
    if (digits.size() > kept) {
        bool up = digits[kept] >= '5';
        digits.resize(kept);
        if (up) {
            std::size_t before = digits.size();
            incrementDigits(digits);
            // A carry that lengthens the string moves the point along: 9.996 with "0.00" keeps
            // "999", becomes "1000" and shows as 10.00.
            integerDigits += static_cast<int>(digits.size() - before);
        }
    }
    std::string integerPart = digits.substr(0, static_cast<std::size_t>(integerDigits));
    std::string decimals = digits.substr(static_cast<std::size_t>(integerDigits));
    // Fill up to maxDecimals, then drop trailing zeros down to minDecimals: 2.5 with "0.0##" goes
    // from "500" to "5".
    decimals.append(
        static_cast<std::size_t>(p.maxDecimals) - std::min<std::size_t>(decimals.size(), p.maxDecimals), '0');
    while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0')
        decimals.pop_back();
    // Tested after rounding, so that -0.004 with "0.00" shows "0.00" without a minus.
    bool zero = integerPart.find_first_not_of('0') == std::string::npos &&
                decimals.find_first_not_of('0') == std::string::npos;
    // All leading zeros go before the pattern's minimum is refilled: 5 with "00" gives "05", and
    // 0.5 with ".0" gives ".5".
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
    if (static_cast<int>(integerPart.size()) < p.minInteger)
        integerPart.insert(0, static_cast<std::size_t>(p.minInteger) - integerPart.size(), '0');

    std::string result = (value < 0 && !zero) ? "-" : "";
    result += integerPart;
    if (!decimals.empty()) {
        result += separator;
        result += decimals;
    }
    return result;
}

std::string format_float(double value, std::string_view pattern) {
    return format_float(value, pattern, display_decimal_separator());
}

std::string Jinttostr(int n) {
    return n == 0 ? "-" : std::to_string(n);
}

namespace {

std::string lastAfterPadding(int n, int width, char pad) {
    // With width 2, 7 gives "007", while 1234 becomes "001234" and keeps only "234".
    std::string text = std::string(static_cast<std::size_t>(std::max(width, 0)), pad) + std::to_string(n);
    std::size_t keep = static_cast<std::size_t>(std::max(width + 1, 0));
    return text.substr(text.size() - std::min(keep, text.size()));
}

} // namespace

std::string format_int(int n, int width) {
    return lastAfterPadding(n, width, '0');
}

std::string format_intSpace(int n, int width) {
    return lastAfterPadding(n, width, ' ');
}

std::string format_tijd(int seconds) {
    // Hours are not split off: 125 gives "02'05 " and 3725 gives "62'05 ".
    int minutes = seconds / 60;
    int rest = seconds - 60 * minutes;
    return format_float(minutes, "00") + "'" + format_float(rest, "00") + " ";
}

} // namespace zob

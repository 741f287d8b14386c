/*
 * Checks the conversions between text and numbers: reading integers and reals, rounding typed
 * values, and formatting for display, files, tables and times. Most tests run a table of cases
 * through one or two functions. The display decimal separator is state shared by the whole
 * process, so tests that change it use a fixture that sets it back to a point.
 */
#include "util/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zob {
namespace {

// Restores the display separator that a test changes.
class Numbers : public testing::Test {
protected:
    // This also runs after a failed assertion, so a comma cannot leak into the next test.
    void TearDown() override { set_display_decimal_separator('.'); }
};

TEST_F(Numbers, IntegerTexts) {
    struct Case {
        std::string text;
        std::optional<int> value; // nothing: a conversion error
    };
    // Leading blanks are skipped but trailing ones are an error, and blank text counts as 0. The
    // limits are those of a 32-bit int: 2147483647 passes and one more fails.
    const std::vector<Case> cases = {
        {"", 0},
        {"   ", 0},
        {"12", 12},
        {" 12", 12},
        {"-7", -7},
        {"+7", 7},
        {"12 ", {}},
        {"12a", {}},
        {"a", {}},
        {"-", {}},
        {"1.5", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        if (c.value) {
            EXPECT_EQ(jstrtoint(c.text), *c.value);
        } else {
            EXPECT_THROW(jstrtoint(c.text), ConversionError);
        }
        // No case has -99 as its value, so finding it afterwards shows that Str2Int leaves the
        // variable alone when it fails.
        int out = -99;
        EXPECT_EQ(Str2Int(c.text, out), c.value.has_value());
        EXPECT_EQ(out, c.value.value_or(-99));
    }
}

TEST_F(Numbers, ConversionErrorNamesTheText) {
    try {
        jstrtoint("12a");
        // Reached only when nothing was thrown; without it the test would pass silently.
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("'12a'"), std::string::npos);
    }
}

TEST_F(Numbers, RealTextsAcceptCommaOrPoint) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const std::vector<Case> cases = {
        {"1.5", 1.5},  {"1,5", 1.5},    {" 2.5 ", 2.5},    {"-0.25", -0.25}, {"+3", 3.0},
        {".5", 0.5},   {"1e3", 1000.0}, {"1,5E-2", 0.015}, {"0.1", 0.1},     {"1.2.3", {}},
        {"1,2.3", {}}, {"1.5x", {}},    {"abc", {}},       {"e5", {}},       {"1e", {}},
        {"nan", {}},   {"inf", {}},     {"1 000", {}},     {"-", {}},        {"1e999", {}},
    };
    // The same table runs under both display settings, because reading must not depend on how
    // numbers are shown.
    for (char separator : {'.', ','}) {
        set_display_decimal_separator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE("text '" + c.text + "' separator " + separator);
            if (c.value) {
                // The comparison is exact, so the parser must give the same double as the compiler
                // does for the literal.
                EXPECT_EQ(qstrtofloat(c.text), *c.value);
                EXPECT_EQ(jstrtofloat(c.text), *c.value);
            } else {
                EXPECT_THROW(qstrtofloat(c.text), ConversionError);
            }
        }
    }
    EXPECT_EQ(qstrtofloat("  "), 0.0);
    // The loop leaves the display separator at a comma, yet file texts still need a point.
    EXPECT_EQ(file_strtofloat("-12.50000000"), -12.5);
    EXPECT_EQ(file_strtofloat(""), 0.0);
    EXPECT_THROW(file_strtofloat("12,5"), ConversionError);
    EXPECT_THROW(file_strtofloat("1.2.3"), ConversionError);
    EXPECT_EQ(jstrtofloat(""), 0.0);
}

TEST_F(Numbers, TypedValuesRoundHalfAwayFromZero) {
    struct Case {
        std::string text;
        int decimals;
        double value;
    };
    // Rounding follows the decimal text, not the stored double: 1.005 is stored slightly below
    // that value, yet must give 1.01. Negative values move away from zero too, so -2.345 gives
    // -2.35.
    const std::vector<Case> cases = {
        {"2.345", 2, 2.35}, {"2,344", 2, 2.34}, {"1.005", 2, 1.01}, {"-2.345", 2, -2.35}, {"3.7", 0, 4.0},
        {"2.5", 0, 3.0},    {"0.0004", 3, 0.0}, {"", 2, 0.0},       {"12.5", 3, 12.5},
    };
    set_display_decimal_separator(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fstrtofloat(c.text, c.decimals), c.value);
    }
    EXPECT_THROW(Fstrtofloat("x", 2), ConversionError);
}

TEST_F(Numbers, PatternsRoundHalfAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        std::string pattern;
        std::string text;
    };
    // In a pattern, each 0 is a digit that is always written and each # one that is dropped when
    // it would be a trailing zero: with 0.0##, 2 gives 2.0 and 1.23456 gives 1.235. Rounding may
    // carry into a new digit (9.995 gives 10.00), and a result of zero loses its minus sign.
    const std::vector<Case> cases = {
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"}, // stored just below 2.675
        {1.005, "0.00", "1.01"},
        {9.995, "0.00", "10.00"},
        {-0.001, "0.00", "0.00"},
        {0.05, "0.0", "0.1"},
        {0.04999, "0.0", "0.0"},
        {99.96, "0.0", "100.0"},
        {1234567.891, "0.0", "1234567.9"},
        {1e-20, "0.0", "0.0"},
        {1.5, "0.0##", "1.5"},
        {2, "0.0##", "2.0"},
        {1.23456, "0.0##", "1.235"},
        {0.1 + 0.2, "0.00000000", "0.30000000"},
        {12.3456789, "0.00000000", "12.34567890"},
        {-3.25, "0.00000000", "-3.25000000"},
        {7, "00", "07"},
        {123, "00", "123"},
        {0, "0", "0"},
        {0.4, "0", "0"},
        {1e15, "0", "1000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " " + c.text);
        EXPECT_EQ(format_float(c.value, c.pattern, '.'), c.text);
    }
}

TEST_F(Numbers, DisplaySeparatorIsOneSettingAndFileFormattingIgnoresIt) {
    // Holds only while every earlier test in the process has put the point back.
    EXPECT_EQ(display_decimal_separator(), '.');
    EXPECT_EQ(format_float(1.25, "0.0#"), "1.25");
    set_display_decimal_separator(',');
    EXPECT_EQ(format_float(1.25, "0.0#"), "1,25");
    EXPECT_EQ(format_float(2, "0.0"), "2,0");
    // An explicit third argument overrides the display setting, which is still a comma here.
    EXPECT_EQ(format_float(1.25, "0.00000000", '.'), "1.25000000");
    EXPECT_EQ(format_float(42, "0"), "42");
}

TEST_F(Numbers, IntegerTextsForTablesAndTimes) {
    EXPECT_EQ(Jinttostr(0), "-");
    EXPECT_EQ(Jinttostr(5), "5");
    EXPECT_EQ(Jinttostr(-3), "-3");

    struct Case {
        int n;
        int width;
        std::string zeros;
        std::string blanks;
    };
    // The result has width + 1 characters, not width: 12345 with width 2 keeps its last three
    // digits, 345. Padding goes in front of the sign, so -5 becomes 0-5.
    const std::vector<Case> cases = {
        {7, 2, "007", "  7"},   {12345, 2, "345", "345"},  {0, 0, "0", "0"},
        {5, 3, "0005", "   5"}, {1234, 3, "1234", "1234"}, {-5, 2, "0-5", " -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(format_int(c.n, c.width), c.zeros);
        EXPECT_EQ(format_intSpace(c.n, c.width), c.blanks);
    }

    // Minutes get at least two digits and are not split into hours: 6000 / 60 gives 100'00. The
    // trailing blank is part of the result.
    const std::vector<std::pair<int, std::string>> times = {
        {0, "00'00 "}, {59, "00'59 "}, {60, "01'00 "}, {150, "02'30 "}, {900, "15'00 "}, {6000, "100'00 "},
    };
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(format_tijd(seconds), text) << seconds;
}

} // namespace
} // namespace zob

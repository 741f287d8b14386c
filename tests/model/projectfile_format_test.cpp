/*
 * Checks the building blocks of the project file format: the checksum, the Windows-1252
 * conversion, the number and version texts, and the line reader and writer. Where a routine has a
 * fast way of working, its results are compared with a slow and simple reference: the checksum of
 * the decoded text, std::from_chars, or a character-by-character split into lines. Random input
 * comes from generators with fixed seeds, so a failure comes back with the same data on the next
 * run. The reader and the writer meet in the checksum: both must reach the same value for the same
 * checked lines.
 */
#include "model/projectfile_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zob {
namespace {

// The result is eight lower-case hex digits with leading zeros kept. The value for "abc" is not
// that of the common CRC-32, 352441c2, so a library routine for that one cannot take its place.
TEST(Checksum, KnownValues) {
    EXPECT_EQ(CRCExecute(""), "00000000");
    EXPECT_EQ(CRCExecute("abc"), "ca6598d0");
}

TEST(Checksum, OnlyTheLowByteOfEachCharacterCounts) {
    // U+20AC and U+00AC share their low byte, as do U+0100 and U+0000.
    EXPECT_EQ(CRCExecute("€"), CRCExecute("¬"));
    // U+0100 has low byte 0. The explicit length 2 is needed because a plain literal would end at
    // the zero character and compare "x" alone.
    EXPECT_EQ(CRCExecute("xĀ"), CRCExecute(std::string("x\0", 2)));
    EXPECT_NE(CRCExecute("°"), CRCExecute("\xC2\xB1")); // ° and ± differ
}

// The limit itself still fits: 500 characters are kept as they are, and character 501 makes the
// running text collapse into its own checksum.
TEST(Checksum, RunningTextFoldsOnlyPast500Characters) {
    const std::string exactly500(500, 'a');
    ChecksumText kept;
    kept.append(exactly500);
    EXPECT_EQ(kept.value(), CRCExecute(exactly500));

    ChecksumText folded;
    folded.append(exactly500);
    folded.append("b");
    // After the fold the running text is the eight hex digits of the 501 characters, and value()
    // takes the checksum of those digits. That is why CRCExecute is applied twice here, and why
    // "cd" is then added behind the inner value and not behind the original text.
    EXPECT_EQ(folded.value(), CRCExecute(CRCExecute(exactly500 + "b")));
    folded.append("cd");
    EXPECT_EQ(folded.value(), CRCExecute(CRCExecute(exactly500 + "b") + "cd"));
}

// Bytes 80 and B0 decode to U+20AC and U+00B0, so AC and B0 are what counts. Feeding the raw file
// byte 80 into the checksum would give another value.
TEST(Checksum, FileBytesEnterAsTheCharactersTheyDecodeTo) {
    ChecksumText text;
    text.append("\x80\xB0"); // "€°" in Windows-1252
    EXPECT_EQ(text.value(), CRCExecute("€°"));
}

// The running checksum takes a line in words of eight bytes and a tail; the byte-wise checksum of the
// decoded text is the reference, for every tail length, with and without bytes above 0x7F.
TEST(Checksum, LinesOfEveryLengthMatchTheBytewiseChecksum) {
    std::mt19937 random(7);
    // Lengths 0 to 40 give each tail of 0 to 7 bytes behind zero up to four full words, and five
    // full words without a tail.
    for (std::size_t length = 0; length <= 40; ++length) {
        for (bool high : {false, true}) {
            std::string line;
            // Plain bytes run from 0x20 to 0x7E. With high set, positions 1, 4, 7 and so on get a
            // byte from 0x80 to 0xFF, so such bytes land at varying places in the words and in the
            // tail.
            for (std::size_t i = 0; i < length; ++i)
                line += static_cast<char>(high && i % 3 == 1 ? 0x80 + random() % 128 : 0x20 + random() % 95);
            ChecksumText text;
            text.append(line);
            EXPECT_EQ(text.value(), CRCExecute(cp1252_to_utf8(line))) << length << (high ? " high" : "");
        }
    }
}

// Lines of every length one after another, empty ones and ones longer than the running text is kept,
// against the running text itself: folded into its checksum value whenever it passes 500 characters.
TEST(Checksum, RunningTextOverManyLinesMatchesTheTextItself) {
    std::mt19937 random(5);
    ChecksumText running;
    std::string text;           // the running text, in UTF-8
    std::size_t characters = 0; // its length in characters, one per file byte
    for (int i = 0; i < 3000; ++i) {
        const std::size_t length = i % 500 == 499 ? 1500 + random() % 1000 : random() % 30;
        std::string line;
        for (std::size_t j = 0; j < length; ++j)
            line += static_cast<char>(j % 7 == 3 ? 0x80 + random() % 128 : 0x20 + random() % 95);
        running.append(line);
        text += cp1252_to_utf8(line);
        // The length is counted in file bytes because text is UTF-8, where one character above
        // 0x7F takes two or three bytes; text.size() would reach 500 too early.
        characters += line.size();
        if (characters > 500) {
            text = CRCExecute(text);
            // The folded text is plain hex digits, so here its size in bytes is its number of
            // characters.
            characters = text.size();
        }
        // The running text carries over from line to line, so the test stops at the first
        // difference instead of reporting it again for the lines after it.
        ASSERT_EQ(running.value(), CRCExecute(text)) << i;
    }
}

// Windows-1252 assigns no character to byte 0x81; it is paired with U+0081, so that a file holding
// it can be written back unchanged.
TEST(Encoding, Windows1252Table) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"°", "\xB0"},        {"€", "\x80"},      {"Ÿ", "\x9F"},      {"é", "\xE9"},
        {"\xC2\x81", "\x81"}, {"‘’", "\x91\x92"}, {"plain", "plain"}, {"ÿ", "\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1252_to_utf8(c.bytes), c.utf8) << c.utf8;
    }
}

// A valid character outside the code page gives one question mark, whatever its length in UTF-8.
// In malformed input each byte gives its own: the three bytes of a surrogate become three marks.
TEST(Encoding, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(utf8_to_cp1252("Ā→😀"), "???");
    // The literal is split because "b" is a hex digit and would otherwise be taken into the
    // escape.
    EXPECT_EQ(utf8_to_cp1252("a\xFF"
                             "b"),
              "a?b");                                 // not UTF-8
    EXPECT_EQ(utf8_to_cp1252("\xE2\x82"), "??");      // cut short
    EXPECT_EQ(utf8_to_cp1252("\xC0\xAF"), "??");      // overlong
    EXPECT_EQ(utf8_to_cp1252("\xED\xA0\x80"), "???"); // a surrogate
}

// The 256 bytes include zero, the line ends and the unassigned positions. If two bytes decoded to
// the same character, one of them would come back changed.
TEST(Encoding, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

// A negative value that rounds to zero loses its minus sign, and values that are not finite are
// written as zero, so the text stays one that parse_real accepts.
TEST(Numbers, RealsHaveEightDecimalsAndAFullStop) {
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {0, "0.00000000"},
        {-1.5, "-1.50000000"},
        {123456.123456789, "123456.12345679"},
        {0.125, "0.12500000"},
        {1e-9, "0.00000000"},
        {-1e-9, "0.00000000"},
        {-0.0, "0.00000000"},
        {1e20, "100000000000000000000.00000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00000000"},
        {inf, "0.00000000"},
        {-inf, "0.00000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_real(c.value), c.text) << c.value;
    // The longest text a double can give: 309 digits, a minus sign, the full stop and eight
    // decimals, 319 characters together. A buffer of fixed size has to hold that.
    EXPECT_EQ(format_real(std::numeric_limits<double>::lowest()).size(), 309u + 1 + 1 + 8);
}

// Leading blanks and a single plus sign are accepted although std::from_chars takes neither, while
// "nan" and "inf", which it does take, are refused. The text must be used up to its end, so "1.5x"
// and "0x10" fail too.
TEST(Numbers, RealLines) {
    EXPECT_EQ(parse_real("1.5"), 1.5);
    EXPECT_EQ(parse_real("  2"), 2.0);
    EXPECT_EQ(parse_real("-0.25"), -0.25);
    EXPECT_EQ(parse_real("+3"), 3.0);
    EXPECT_EQ(parse_real("1e3"), 1000.0);
    EXPECT_EQ(parse_real(".5"), 0.5);
    for (const char* bad :
         {"", " ", "1,5", "abc", "1.5x", "nan", "inf", "-inf", "1e999", "+-1", "--1", "0x10"})
        EXPECT_FALSE(parse_real(bad).has_value()) << bad;
}

// The writer's plain form is read by a fast path; it must give the very double that from_chars gives,
// and forms outside it must still reach from_chars.
TEST(Numbers, RealLinesEqualFromChars) {
    // The fixed lines lie on both sides of fifteen digits and include forms without decimals and
    // with an exponent. 4503599627370497.5 lies halfway between two doubles and must round to the
    // even one.
    std::vector<std::string> lines = {"-0.00000000", "0.00000000", "0.1", "5.", "-5.", "007.50000000",
                                      "123456789012345", "1234567890123456", "9999999.99999999",
                                      "99999999.99999999", "0.123456789012345", "0.1234567890123456",
                                      "1.5e3", "-12.50000000", "4503599627370497.5", "1.00000001"};
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 18) - 6);
        // The fraction runs from -1 to 1 in steps of a millionth and the magnitude from 1e-6 to
        // 1e11, so the texts have up to twelve digits before the full stop.
        const double value = (static_cast<double>(random() % 2000001) - 1000000) / 1000000 * magnitude;
        lines.push_back(format_real(value));
    }
    for (const std::string& line : lines) {
        double expected = 0;
        const auto res = std::from_chars(line.data(), line.data() + line.size(), expected);
        ASSERT_EQ(res.ptr, line.data() + line.size()) << line;
        const auto parsed = parse_real(line);
        ASSERT_TRUE(parsed.has_value()) << line;
        // Bit patterns are compared because == holds 0.0 and -0.0 to be equal, and the line
        // "-0.00000000" must keep its sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(expected)) << line;
    }
}

// Blanks are allowed in front but not behind, and 2147483648, one above the largest int, is
// refused rather than wrapped.
TEST(Numbers, IntegerLines) {
    EXPECT_EQ(format_integer(-42), "-42");
    EXPECT_EQ(format_integer(2147483647), "2147483647");
    EXPECT_EQ(parse_integer("12"), 12);
    EXPECT_EQ(parse_integer("-3"), -3);
    EXPECT_EQ(parse_integer(" 7"), 7);
    EXPECT_EQ(parse_integer("+4"), 4);
    EXPECT_EQ(parse_integer("2147483647"), 2147483647);
    for (const char* bad : {"", "1.0", "12 ", "2147483648", "99999999999", "--1", "+-1", "x", "1e3"})
        EXPECT_FALSE(parse_integer(bad).has_value()) << bad;
}

// 'X' sorts after the digits, so the X versions come after 9.9, and a text that is the start of
// another is the lower one: X3.4, X3.4a, X3.4b, X3.5. A bound such as "2.0zz" lies above 2.0 and
// below 2.1.
TEST(Versions, PlainCharacterOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool lower;
    };
    const std::vector<Case> cases = {
        {"1.8", "1.9", true},    {"2.0", "2.0zz", true},   {"2.1", "2.0zz", false}, {"3.0g", "3.0g", false},
        {"3.0f", "3.0g", true},  {"9.9", "X1.0", true},    {"X3.4", "X3.4a", true}, {"X3.4b", "X3.4a", false},
        {"X3.4b", "X3.5", true}, {"X3.6a", "X3.5", false}, {"", "1.8", true},       {"X3.3", "X3.3zz", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(version_lower(c.a, c.b), c.lower) << c.a << " < " << c.b;
}

TEST(Lines, EveryLineEndEndsALine) {
    LineReader in("a\r\nb\nc\rd\r\n\r\nlast");
    EXPECT_EQ(in.remaining_lines(), 6u);
    std::vector<std::string> lines;
    while (auto line = in.readln())
        lines.emplace_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "last"}));
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(in.remaining_lines(), 0u);
}

// Line ends are found and counted many bytes at a time: CR, LF and CR LF at every position of a
// block, in short texts and in texts longer than one run of the counter, against a plain split.
TEST(Lines, LineEndsAtEveryPositionOfAWord) {
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // The last ten rounds use 4000 to 11999 bytes, the others fewer than 80.
        const std::size_t length = round < 1990 ? random() % 80 : 4000 + random() % 8000;
        for (std::size_t i = 0; i < length; ++i)
            bytes += "ab\r\n"[random() % 4];
        std::vector<std::string> expected;
        std::string current;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                expected.push_back(current);
                current.clear();
                // CR LF is one line end, but LF CR is two: "a\n\rb" splits into "a", an empty line
                // and "b".
                if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
            } else {
                current += bytes[i];
            }
        }
        // Text behind the last line end is a line of its own; when there is none, no empty line is
        // added.
        if (!current.empty())
            expected.push_back(current);

        LineReader in(bytes);
        EXPECT_EQ(in.remaining_lines(), expected.size()) << round;
        std::vector<std::string> lines;
        while (auto line = in.readln())
            lines.emplace_back(*line);
        EXPECT_EQ(lines, expected) << round;
    }
}

TEST(Lines, FinalLineEndAddsNoEmptyLine) {
    LineReader in("x\r\n");
    EXPECT_EQ(in.remaining_lines(), 1u);
    EXPECT_EQ(in.readln(), "x");
    EXPECT_TRUE(in.at_end());
    EXPECT_FALSE(in.readln().has_value());
    EXPECT_EQ(LineReader("").remaining_lines(), 0u);
}

// Lines enter the checksum without their line ends: "ab" and "c" count as "abc". The third line
// goes through the plain calls and is left out on both sides.
TEST(Lines, OnlyCheckedLinesEnterTheChecksum) {
    LineReader in("ab\r\nc\r\nzz\r\n");
    in.jreadln();
    in.jreadln();
    in.readln();
    EXPECT_EQ(in.checksum(), CRCExecute("abc"));

    LineWriter w;
    w.jwriteln("ab");
    w.jwriteln("c");
    w.writeln("zz");
    EXPECT_EQ(w.checksum(), CRCExecute("abc"));
    EXPECT_EQ(w.bytes(), "ab\r\nc\r\nzz\r\n");
}

// CR LF becomes one blank, not two. The checksum is taken over the text with the blanks, the form
// in which the line is read back; with the original breaks a file would fail its own check.
TEST(Lines, LineBreaksInsideAValueBecomeBlanks) {
    LineWriter w;
    w.jwriteln("a\r\nb\nc\rd");
    w.jwriteln("20°");
    EXPECT_EQ(w.bytes(), "a b c d\r\n20\xB0\r\n");
    EXPECT_EQ(w.checksum(), CRCExecute("a b c d20°"));
}

} // namespace
} // namespace zob

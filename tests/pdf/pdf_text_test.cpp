// Text encoding, font metrics, numbers and page sizes of the PDF writer.

#include "pdf/content_stream.h"
#include "pdf/font_metrics.h"
#include "pdf/page_sizes.h"
#include "pdf/winansi.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

namespace zob::pdf {
namespace {

TEST(WinAnsi, EncodesTheCodePageAndMarksTheRest) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Arial 12", "Arial 12"},
        {"\xC3\xA9\xC3\xBC", "\xE9\xFC"},   // é ü: Latin-1 range
        {"\xE2\x82\xAC", "\x80"},           // euro sign
        {"\xE2\x80\x9Cx\xE2\x80\x9D", "\x93x\x94"}, // curly quotes
        {"\xC5\x93", "\x9C"},               // oe ligature
        {"\xE4\xB8\xAD", "?"},              // outside the code page
        {"\xC2\x81", "?"},                  // the control the code page leaves undefined
        {"a\xFF" "b", "a?b"},               // no UTF-8
        {"\xE2\x82", "?"},                  // cut-off sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(winansi_bytes(c.utf8), c.bytes) << c.utf8;
}

TEST(FontMetrics, LiberationSansHasArialWidths) {
    const FontMetrics& m = arial_metrics();
    EXPECT_EQ(m.widths[' '], 278);
    EXPECT_EQ(m.widths['A'], 667);
    EXPECT_EQ(m.widths['0'], 556);
    EXPECT_EQ(m.widths['i'], 222);
    EXPECT_EQ(m.widths['W'], 944);
    EXPECT_EQ(m.widths[0x80], 556);   // euro sign
    EXPECT_EQ(m.widths[0xE9], 556);   // e acute
    EXPECT_EQ(text_advance(m, "Arial"), 667 + 333 + 222 + 556 + 222);
    EXPECT_GT(m.ascent, 800);
    EXPECT_LT(m.descent, -150);
    EXPECT_EQ(arial_bold_metrics().widths['A'], 722);
}

TEST(FontMetrics, AFileThatIsNoFontIsRefusedWithItsName) {
    try {
        read_truetype_metrics("/proc/self/status");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/self/status"), std::string::npos);
    }
}

TEST(ContentStream, NumbersAndStrings) {
    const struct {
        double v;
        const char* text;
    } numbers[] = {{0, "0"}, {-0.00001, "0"}, {12.5, "12.5"}, {841.8897637, "841.8898"}, {-3, "-3"}, {1e-5, "0"}};
    for (const auto& n : numbers) {
        std::string out;
        append_number(out, n.v);
        EXPECT_EQ(out, n.text) << n.v;
    }
    EXPECT_EQ(literal_string("a(b)\\c\r"), "(a\\(b\\)\\\\c\\r)");
}

// The exact decimal value rounded to four decimals, trailing zeros dropped: what every number must read.
std::string exact_number(double v) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    std::string text(buf, end);
    return text == "-0" ? "0" : text;
}

TEST(ContentStream, NumbersRoundAsTheExactDecimalValue) {
    // Ties and near-ties of the fifth decimal, large coordinates, and the limit of the quick form.
    const double cases[] = {0.03125,   -0.03125,   1.00005,     2.00015,  0.99995,  -0.99995, 1e-4,
                            -1e-4,     0.00005,    -0.00005,    12345.67885, 3370.39370079, 8e5,
                            799999.99995, 800000.00005, 1e7 + 0.00005, -2383.93700787, 5e-324};
    for (double v : cases) {
        std::string out;
        append_number(out, v);
        EXPECT_EQ(out, exact_number(v)) << v;
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> page(-4000, 4000);
    std::uniform_int_distribution<int> fifths(-40000000, 40000000);
    for (int i = 0; i < 200000; ++i) {
        // Any coordinate, and values on a grid of five decimals, which hold the ties.
        for (double v : {page(random), fifths(random) / 100000.0}) {
            std::string out;
            append_number(out, v);
            ASSERT_EQ(out, exact_number(v)) << v;
        }
    }
}

TEST(ContentStream, ColoursWidthAndFontAreWrittenOnlyWhenTheyChange) {
    ContentStream s;
    s.setFillColour({1, 0, 0});
    s.setFillColour({1, 0, 0});
    s.setStrokeColour({1, 0, 0});
    s.setLineWidth(0.5);
    s.setLineWidth(0.5);
    s.setFillColour({0, 0, 0});
    EXPECT_EQ(s.bytes(), "1 0 0 rg\n1 0 0 RG\n0.5 w\n0 0 0 rg\n");

    ContentStream t;
    t.showText("F1", 8, 1, 0, 0, 1, 10, 20, "a");
    t.showText("F1", 8, 1, 0, 0, 1, 10, 30, "b");
    t.showText("F2", 8, 1, 0, 0, 1, 10, 40, "c");
    t.showText("F2", 9, 1, 0, 0, 1, 10, 50, "d");
    EXPECT_EQ(t.bytes(), "BT /F1 8 Tf 1 0 0 1 10 20 Tm (a) Tj ET\n"
                         "BT 1 0 0 1 10 30 Tm (b) Tj ET\n"
                         "BT /F2 8 Tf 1 0 0 1 10 40 Tm (c) Tj ET\n"
                         "BT /F2 9 Tf 1 0 0 1 10 50 Tm (d) Tj ET\n");

    // A text shown again as it was reads as it did, whatever came between; size, place and text count.
    ContentStream u;
    u.showText("F1", 8, 1, 0, 0, 1, 10, 20, "a(b");
    u.setStrokeColour({0, 0, 1});
    u.showText("F1", 8, 1, 0, 0, 1, 10, 20, "a(b");
    u.showText("F1", 9, 1, 0, 0, 1, 10, 20, "a(b");
    u.showText("F1", 9, 1, 0, 0, 1, 10, 21, "a(b");
    u.showText("F1", 9, 1, 0, 0, 1, 10, 21, "a(c");
    EXPECT_EQ(u.take(), "BT /F1 8 Tf 1 0 0 1 10 20 Tm (a\\(b) Tj ET\n"
                        "0 0 1 RG\n"
                        "BT 1 0 0 1 10 20 Tm (a\\(b) Tj ET\n"
                        "BT /F1 9 Tf 1 0 0 1 10 20 Tm (a\\(b) Tj ET\n"
                        "BT 1 0 0 1 10 21 Tm (a\\(b) Tj ET\n"
                        "BT 1 0 0 1 10 21 Tm (a\\(c) Tj ET\n");
    // Taken operators are gone: the same text is written anew.
    u.showText("F1", 9, 1, 0, 0, 1, 10, 21, "a(c");
    EXPECT_EQ(u.bytes(), "BT 1 0 0 1 10 21 Tm (a\\(c) Tj ET\n");
}

TEST(PageSizes, IsoSizesInWholeMillimetres) {
    const struct {
        const char* name;
        double w, h;
    } sizes[] = {{"A4", 210, 297}, {"A4 Landscape", 297, 210}, {"A3 Landscape", 420, 297},
                 {"A0", 841, 1189}, {"A0 Landscape", 1189, 841}};
    for (const auto& s : sizes) {
        auto size = named_page_size(s.name);
        ASSERT_TRUE(size) << s.name;
        EXPECT_EQ(size->width, s.w);
        EXPECT_EQ(size->height, s.h);
    }
    EXPECT_FALSE(named_page_size("Letter"));
}

} // namespace
} // namespace zob::pdf

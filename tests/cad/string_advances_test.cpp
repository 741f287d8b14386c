#include "cad/string_advances.h"
#include "cad/drawing.h"
#include "cad_fixture.h"

#include <QFontMetricsF>
#include <string>
#include <vector>

namespace zob::cad::test {
namespace {

QFont styleFont(const char* family) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(100);
    return font;
}

// Every string derived must have the advance shaping gives it, to the last bit: label-like strings, the
// pairs the fonts kern ("11", "AV", "T:"), a ligature ("fi"), strings without a letter, all strings of up
// to three characters over an alphabet of such characters, and longer strings of any printable ASCII.
TEST(StringAdvancesTest, DerivedAdvancesAreTheShapedOnes) {
    ensureGuiApplication();
    std::vector<std::string> strings = {"11",        "111",      "1111",        "G12_34:56",   " :11", "(11)[1]",
                                        "D3_4(117)[-11]", "T:", "AV", "fi:19 AV:43", "Tv.", "LT", " ", "  ",
                                        "office 11", "1 1", "ffi", "W.A.V", "::", "'11'"};
    const std::string alphabet = "017()[]:-_ ATVfi";
    for (const char a : alphabet) {
        strings.push_back(std::string(1, a));
        for (const char b : alphabet) {
            strings.push_back(std::string{a, b});
            for (const char c : alphabet)
                strings.push_back(std::string{a, b, c});
        }
    }
    unsigned seed = 12345;
    for (int k = 0; k < 2000; ++k) {
        std::string s;
        seed = seed * 1103515245 + 12345;
        const unsigned length = 4 + (seed >> 16) % 9;
        for (unsigned i = 0; i < length; ++i) {
            seed = seed * 1103515245 + 12345;
            s += static_cast<char>(0x20 + (seed >> 16) % 95);
        }
        strings.push_back(s);
    }
    strings.push_back("caf\xc3\xa9 11"); // not ASCII: shaped

    for (const char* family : {"Times New Roman", "Liberation Sans", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}) {
        SCOPED_TRACE(family);
        const QFont font = styleFont(family);
        StringAdvances advances(font);
        const QFontMetricsF metrics(font);
        int derived = 0;
        for (const std::string& s : strings) {
            const std::optional<double> advance = advances.advance(s);
            if (!advance)
                continue;
            ++derived;
            ASSERT_EQ(*advance, metrics.horizontalAdvance(QString::fromStdString(s))) << '"' << s << '"';
        }
        EXPECT_FALSE(advances.advance("caf\xc3\xa9 11"));
        EXPECT_GT(derived, 1000);
    }
    // The labels' characters in the program's font: their advances need no shaping.
    StringAdvances program(styleFont("Times New Roman"));
    for (const char c : std::string("0123456789()[]:- _GTDv"))
        EXPECT_TRUE(program.derivable(c)) << c;
}

// A text stepped through more strings that must be shaped than its style keeps the advances of: the style
// keeps a bounded number, and every width stays the one its string measures.
using StyleAdvancesTest = CadTest;

TEST_F(StyleAdvancesTest, StyleKeepsABoundedNumberOfMeasuredAdvances) {
    const int t = lcBlockAddTextWin2(block, "x", 0, 0, 4, 1, 1, 0, 0);
    const TextStyle& style = *CurrentEngine::get().drawing(drw)->textStyles().front();
    const auto width = [&](const std::string& text) {
        return QFontMetricsF(style.font).horizontalAdvance(QString::fromStdString(text)) / style.capHeight;
    };
    // Not ASCII, so measured by shaping.
    const auto text = [](int k) { return "\xc3\xa9" + std::to_string(k); };
    for (int k = 0; k < 70000; ++k) {
        lcPropPutStr(t, LC_PROP_TEXT_STR, text(k).c_str());
        if (k % 9973 == 0 || k > 69990) {
            ASSERT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), width(text(k))) << k;
        }
    }
    EXPECT_LE(style.advances.size(), 1u << 16);
    // Strings measured before the table was emptied come out as they did.
    for (int k : {0, 1, 65535, 65536, 69999}) {
        lcPropPutStr(t, LC_PROP_TEXT_STR, text(k).c_str());
        EXPECT_EQ(lcPropGetFloat(t, LC_PROP_TEXT_DRAWN_WIDTH), width(text(k))) << k;
    }
}

} // namespace
} // namespace zob::cad::test

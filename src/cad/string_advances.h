#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <bitset>
#include <optional>
#include <string_view>

namespace zob::cad {

// The advance QFontMetricsF(font).horizontalAdvance(text) gives, derived without shaping for the strings
// where that is exact: printable ASCII whose characters the font's layout tables can only kern pairwise.
//
// Such a string is one text item for the shaper (one script, one direction, no tabs), and the shaper's
// lookups that can start at its glyphs are pair adjustments that leave the second glyph free: each glyph's
// advance then depends on it and its right neighbour alone, and the string's advance is the sum of those,
// exact in the shaper's 1/64-pixel units. That per-pair value is measured once, in the same script as the
// string (an item with a letter is Latin, one without is Common), and kept.
//
// The font decides which characters qualify: none when it holds tables whose effect this reasoning does
// not cover, or its glyph classes could make a lookup skip one of them.
class StringAdvances {
public:
    explicit StringAdvances(const QFont& font);

    // The advance of text, or nothing when it must be measured by shaping it.
    std::optional<double> advance(std::string_view text);

    // Whether the character may take part in a derived advance (for tests).
    bool derivable(char c) const;

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kCount = 0x7f - kFirst;
    // The pair table's column for "no right neighbour".
    static constexpr int kEnd = kCount;

    double measure(const QString& text) const;
    // The advance glyph a has with right neighbour b (kEnd for none) in a Latin or a Common item.
    double pair(bool latin, int a, int b);

    QFont font_;
    std::bitset<kCount> derivable_;
    // A letter that may take part, which puts the strings measured for Latin pairs into a Latin item.
    char anchor_ = 0;
    // Per item script, per character and right neighbour; NaN until measured.
    std::array<std::array<std::array<double, kCount + 1>, kCount>, 2> pairs_;
};

} // namespace zob::cad

/*
 * Turns colour texts, palette numbers and packed Windows integers into QColor. A text goes first
 * through a strict, allocation-free scan for "r,g,b"; what that refuses is trimmed and tried as a
 * looser triple, then as a palette number, then as a name. Input that fits no form gives a
 * default-constructed QColor, so callers can tell failure by isValid(). Nothing here keeps state
 * between calls.
 */
#include "cad/colour.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <optional>

namespace zob::cad {

namespace {

struct NamedColour {
    const char* name;
    int r, g, b;
};

// Names follow the drawing convention of full-intensity primaries ("green" is 0,255,0), not CSS.
constexpr std::array<NamedColour, 13> namedColours{{
    {"red", 255, 0, 0},
    {"green", 0, 255, 0},
    {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},
    {"white", 255, 255, 255},
    {"black", 0, 0, 0},
    {"gray", 128, 128, 128},
    {"grey", 128, 128, 128},
    {"orange", 255, 165, 0},
    {"brown", 165, 42, 42},
    {"lightgray", 192, 192, 192},
}};

} // namespace

QColor paletteColour(int index) {
    switch (index) {
    case 1:
        return {255, 0, 0};
    case 2:
        return {255, 255, 0};
    case 3:
        return {0, 255, 0};
    case 4:
        return {0, 255, 255};
    case 5:
        return {0, 0, 255};
    case 6:
        return {255, 0, 255};
    case 7:
        return {255, 255, 255};
    case 8:
        return {128, 128, 128};
    case 9:
        return {192, 192, 192};
    default:
        break;
    }
    // Index 35, for example, is 25 past the start: hue 25 / 10 * 15 = 30 degrees, step 5, so value
    // 0.6 at half saturation. The integer division must come before the multiplication, or the hue
    // would drift within a group of ten.
    if (index >= 10 && index <= 249) {
        // 24 hues in steps of 15 degrees; within a hue five brightness levels, each full and half saturated.
        const int hue = (index - 10) / 10 * 15;
        const int step = (index - 10) % 10;
        static constexpr std::array<double, 5> values{1.0, 0.8, 0.6, 0.5, 0.3};
        const double value = values[static_cast<std::size_t>(step / 2)];
        const double saturation = step % 2 == 0 ? 1.0 : 0.5;
        return QColor::fromHsvF(hue / 360.0, saturation, value);
    }
    if (index >= 250 && index <= 255) {
        // Six even greys: 250 gives 51, 252 gives 132.6 rounded to 133, and 255 gives 255.
        const int grey = static_cast<int>(std::lround(51 + (index - 250) * 40.8));
        return {grey, grey, grey};
    }
    // Zero, negative numbers and those above 255 end here as an invalid colour.
    return {};
}

QColor colourFromWindowsRgb(long long value) {
    // Bits above the low 24 are ignored; 16711680 (0xff0000) gives pure blue.
    return {static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>((value >> 16) & 0xff)};
}

namespace {

// "r,g,b" with plain decimal components, the form nearly every colour arrives in; nullopt otherwise.
std::optional<QColor> parseTriple(const std::string& text) {
    int components[3] = {0, 0, 0};
    int count = 0;
    int digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            components[count] = components[count] * 10 + (c - '0');
            // Three digits at most also keep the sum from overflowing, whatever the length of the
            // text.
            if (++digits > 3)
                return std::nullopt;
        } else if (c == ',' && digits > 0 && count < 2) {
            // Requiring digits before a comma refuses empty components, and the count limit keeps
            // the index within the array.
            ++count;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count != 2 || digits == 0 || components[0] > 255 || components[1] > 255 || components[2] > 255)
        return std::nullopt;
    return QColor(components[0], components[1], components[2]);
}

} // namespace

QColor parseColour(const std::string& text) {
    if (const std::optional<QColor> triple = parseTriple(text))
        return *triple;
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList parts = trimmed.split(',');
    // Takes what the strict scan refuses, such as "12, 0, 255" with blanks.
    if (parts.size() == 3) {
        std::array<int, 3> c{};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            c[static_cast<std::size_t>(i)] = parts[i].trimmed().toInt(&ok);
            if (!ok || c[static_cast<std::size_t>(i)] < 0 || c[static_cast<std::size_t>(i)] > 255)
                return {};
        }
        return {c[0], c[1], c[2]};
    }
    if (parts.size() == 1) {
        bool ok = false;
        const int index = trimmed.toInt(&ok);
        // A number outside the palette is invalid at once and is not looked up as a name.
        if (ok)
            return paletteColour(index);
        for (const NamedColour& named : namedColours)
            if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                return {named.r, named.g, named.b};
    }
    return {};
}

} // namespace zob::cad

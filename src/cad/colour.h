#pragma once

#include <QColor>
#include <string>

namespace zob::cad {

// A colour text as the program passes it: "r,g,b", a colour name ("red", "green", ...) or a single
// palette number. Text that is none of these gives an invalid colour.
QColor parseColour(const std::string& text);

// A colour from the 256-entry palette that single numbers index.
QColor paletteColour(int index);

// A Windows RGB integer (red in the low byte).
QColor colourFromWindowsRgb(long long value);

} // namespace zob::cad

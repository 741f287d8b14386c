#pragma once

#include <string>
#include <string_view>

namespace zob {

// A text as the label routines hand it to the engine: through a zero-terminated buffer of 124 UTF-16
// units, so at most 123 units survive. A pair of surrogates is never split.
std::string engine_text(std::string_view text);
// Whether engine_text gives the text as it stands without looking at it further: a text of fewer bytes
// than the buffer's units.
bool engine_text_whole(std::string_view text);

} // namespace zob

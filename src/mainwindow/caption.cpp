/*
 * Composes the window's title texts; at 40 percent, for example, progress_title gives "40%
 * Zobrelin".
 */
#include "caption.h"

#include "util/paths.h"

namespace zob {

std::string window_caption(const std::string& versie, const std::string& savebestand) {
    std::string caption = "Zobrelin " + versie;
    if (!savebestand.empty())
        caption += "        " + strip_path(savebestand);
    return caption;
}

std::string progress_title(int percent) {
    return std::to_string(percent) + "% Zobrelin";
}

} // namespace zob

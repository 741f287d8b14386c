#pragma once

#include <string>

namespace zob {

// The window caption: "Zobrelin ", the version, eight blanks and the project file's name without its
// folder; a model without a file shows the version alone.
std::string window_caption(const std::string& versie, const std::string& savebestand);

// The window title while a calculation runs, the only place on this platform where a minimised
// program shows its progress.
std::string progress_title(int percent);

} // namespace zob

#pragma once

#include "util/files.h"

#include <cstddef>
#include <string>

// Disk access and path texts of the project file commands. Paths use "/" as folder separator.

namespace zob {

// The largest project file the reader takes in and the writer writes; far above any real building, far
// below what would strain the machine with the memory its records may take.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t(128) << 20;

// The path with its extension (from the last "." of the file name on) replaced, or ext appended when
// the file name has no ".".
std::string change_file_ext(const std::string& path, const std::string& ext);

} // namespace zob

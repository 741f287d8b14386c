#pragma once

#include "util/files.h"

#include <cstddef>
#include <string>
#include <string_view>

// Disk access and path texts of the project file commands. Paths use "/" as folder separator.

namespace zob {

// The largest project file the reader takes in and the writer writes; far above any real building, far
// below what would strain the machine with the memory its records may take.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t(128) << 20;

// Replaces the file at path by bytes so that the path holds either its old content or the new one,
// never a partial file: the bytes go to a new file in the same folder, are flushed to the disk, and
// that file is renamed over the old one, which keeps its permissions. A symbolic link is written
// through to the file it points at, also when that file does not exist yet. A read-only file is
// refused and left as it is. The temporary file has a short name of its own, so that any name the
// folder takes can be saved, and a temporary left by an earlier save of the same file that was killed
// is removed by the next save of that file. False when anything fails; the old file is then untouched and
// why gets the reason in words.
bool replace_file(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// How the names of the temporary files of saves of a file (its name without folder) begin: short,
// whatever the length of the name, and the same for every save of that file. The rest of such a name
// is unique to the save, and it ends in ".tmp".
std::string temporary_prefix(const std::string& fileName);

// The path with its extension (from the last "." of the file name on) replaced, or ext appended when
// the file name has no ".".
std::string change_file_ext(const std::string& path, const std::string& ext);

} // namespace zob

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Disk access and path texts of the project file commands. Paths use "/" as folder separator.

namespace zob {

// The largest project file the reader takes in; far above any real building, far below what would
// strain the machine.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t(512) << 20;

// The whole content of a regular file of at most maxBytes, or nothing when it cannot be read.
std::optional<std::string> read_file_bytes(const std::string& path, std::size_t maxBytes);

// Replaces the file at path by bytes so that the path holds either its old content or the new one,
// never a partial file: the bytes go to a new file in the same folder, are flushed to the disk, and
// that file is renamed over the old one, which keeps its permissions. A symbolic link is written
// through. False when anything fails; the old file is then untouched.
bool replace_file(const std::string& path, std::string_view bytes);

// The path with its extension (from the last "." of the file name on) replaced, or ext appended when
// the file name has no ".".
std::string change_file_ext(const std::string& path, const std::string& ext);

} // namespace zob

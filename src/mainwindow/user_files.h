#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's own small files in the per-user folder: the recent-files list, the view settings and
// the structure dump.

namespace zob {

// The whole file; nothing when it cannot be read.
std::optional<std::string> read_user_file(const std::string& file);
// Writes the bytes through replace_file (util/atomic_file.h), so that a failed or interrupted write
// leaves the old file whole. Creates the folder when it is missing. False when the file could not be
// written.
bool write_user_file(const std::string& file, const std::string& bytes);

// The lines of a small text file; lines end with CR LF, LF or a lone CR, and a last line without end
// counts as well.
std::vector<std::string> text_lines(std::string_view bytes);

} // namespace zob

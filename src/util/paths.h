#pragma once

#include <string>
#include <string_view>

// File-name and folder routines. Names may hold "\" or "/" as folder separator: project files written
// on Windows carry Windows paths, and both kinds are split alike.

namespace zob {

// The shell folder identifier of the user's application-data folder.
inline constexpr int CSIDL_APPDATA = 26;

// The folder of the running executable, without a trailing separator.
std::string RootDir();
// The folder part including its trailing separator; empty when there is no separator.
std::string path(std::string_view fileName);
// The text after the last separator; the whole text when there is none.
std::string strip_path(std::string_view fileName);
// The text before the last "."; empty when there is no ".".
std::string strip_extensie(std::string_view fileName);
// The text before the first "."; empty when there is no ".".
std::string strip_ext2(std::string_view fileName);
// The text after the last "."; the whole text when there is none.
std::string extensie(std::string_view fileName);
// The text before the last separator; empty when there is none.
std::string find_path(std::string_view fileName);
// The name as a full path from the current folder, without "." and ".." steps; unchanged when the
// current folder cannot be found.
std::string full_path(std::string_view fileName);

// The user's data folder for CSIDL_APPDATA ($XDG_DATA_HOME, else ~/.local/share); empty for other
// identifiers or when no home folder is known.
std::string GetSpecialFolder(int csidl);
// The per-user folder of the program: the data folder + "/vorlekdata".
std::string user_data_folder();
// The folder for temporary files, with its trailing separator.
std::string GetTempDirectory();

} // namespace zob

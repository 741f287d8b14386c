#pragma once

#include "model.h"

#include <string>
#include <string_view>

// The files of the per-user log folder: the calculation's debug logs and the debug panel's dumps. A
// fixed name such as "c:\temp\logfile1.txt" names the file of that name in this folder.

namespace zob {

// The per-user log folder: the program's per-user folder + "/log".
std::string log_folder(const Model& model);
// The file in the log folder that stands for a fixed name such as "c:\temp\logfile1.txt".
std::string log_file_path(const Model& model, std::string_view fixedName);
// Creates (or empties) the log file, creating the log folder when needed. When that fails, debug
// logging is switched off (model.debuglog := false) and false is returned.
bool create_log_file(Model& model, const std::string& logfile);
// Appends text and a line end to the log file. A failing write switches debug logging off; it never
// throws, so a log problem cannot end the calculation that writes it.
void write_log(Model& model, const std::string& logfile, std::string_view text);

} // namespace zob

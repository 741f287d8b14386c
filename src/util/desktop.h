#pragma once

#include <string>

class QWindow;

// The program's contact with the desktop: opening files with their programs and finding its own
// window. Needs a running QGuiApplication.

namespace zob {

// Opens a file with the program the desktop associates with it, or a web or mail address
// (http, https, mailto) in the browser or mail program. A relative file name counts from folder, or from the
// current folder when none is given.
// The name is handed over as one file or address, never through a shell. True when the desktop
// accepted it.
bool ExecuteFile(const std::string& file, const std::string& folder = {});
// The first of the program's own top-level windows whose title contains name, compared in lower
// case; nullptr when none.
QWindow* GetWHandle(const std::string& name);

} // namespace zob

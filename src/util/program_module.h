#pragma once

#include <string>

namespace zob {

// A part of the program built as a library of its own that lies beside the program's binary and is
// loaded at its first use, so that starting the program does not pay for loading what that part
// links (the PDF libraries, the network). Only the program's own folder is looked in: no search path,
// working folder or environment variable can put another library in its place.
struct ModuleEntry {
    void* address = nullptr; // the entry point; nothing when the module or its entry is missing
    std::string error;       // then why, for the user
};

// The entry point entry of module fileName (a file name, no folder). The module stays loaded for the
// rest of the run: objects it made may outlive the call.
ModuleEntry program_module_entry(const std::string& fileName, const char* entry);

} // namespace zob

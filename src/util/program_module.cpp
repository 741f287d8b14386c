/*
 * Loads a library from the program's own folder and looks up one entry point in it, reporting
 * failures as text for the user.
 */
#include "program_module.h"

#include "paths.h"

#include <dlfcn.h>

namespace zob {

ModuleEntry program_module_entry(const std::string& fileName, const char* entry) {
    const std::string folder = RootDir();
    // The slash makes dlopen take this path as it stands, without searching the library folders.
    const std::string file = folder + "/" + fileName;
    if (folder.empty())
        return {nullptr, "Kan de map van het programma niet bepalen om " + fileName + " te laden."};
    // Loading again returns the handle of the first load; the module is never unloaded.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves undefined functions during loading, so a missing one is reported here.
    if (!module) {
        const char* why = ::dlerror();
        return {nullptr, "Kan het programmaonderdeel " + file + " niet laden:\n" + (why ? why : "onbekende fout")};
    }
    ::dlerror();
    void* address = ::dlsym(module, entry);
    if (!address)
        return {nullptr, "Het programmaonderdeel " + file + " mist " + entry + "."};
    return {address, {}};
}

} // namespace zob

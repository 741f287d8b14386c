/*
 * Splits file names and finds the folders the program works with. The splitting routines search
 * the text alone and never touch the disk. RootDir and the user-data routines ask the system and
 * answer with an empty string when it gives no usable folder, so callers must test for that.
 */
#include "paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace zob {

namespace {

std::size_t lastSeparator(std::string_view fileName) {
    return fileName.find_last_of("\\/");
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // Used when HOME is unset or empty: the password database entry of the real user id.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace

std::string RootDir() {
    std::error_code error;
    // On Linux this link names the running binary, so the result does not depend on the working
    // folder or on how the program was started.
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return executable.parent_path().string();
}

std::string path(std::string_view fileName) {
    auto at = lastSeparator(fileName);
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at + 1));
}

std::string strip_path(std::string_view fileName) {
    auto at = lastSeparator(fileName);
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at + 1));
}

std::string strip_extensie(std::string_view fileName) {
    auto at = fileName.rfind('.');
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at));
}

// "archive.tar.gz" gives "archive" here and "archive.tar" from strip_extensie.
std::string strip_ext2(std::string_view fileName) {
    auto at = fileName.find('.');
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at));
}

std::string extensie(std::string_view fileName) {
    auto at = fileName.rfind('.');
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at + 1));
}

std::string find_path(std::string_view fileName) {
    auto at = lastSeparator(fileName);
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at));
}

std::string full_path(std::string_view fileName) {
    std::error_code failed;
    // The steps are removed on the text alone: symbolic links are not resolved and the file need
    // not exist.
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(fileName), failed);
    return failed ? std::string(fileName) : full.lexically_normal().string();
}

std::string GetSpecialFolder(int csidl) {
    if (csidl != CSIDL_APPDATA)
        return {};
    // A relative or empty value is passed over, as it would make the folder depend on the working
    // folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string user_data_folder() {
    std::string data = GetSpecialFolder(CSIDL_APPDATA);
    // Passing the empty string on avoids a "/vorlekdata" at the root of the file system.
    return data.empty() ? std::string() : data + "/vorlekdata";
}

std::string GetTempDirectory() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty())
        folder = "/tmp";
    // Comes after the fallback, so "/tmp" gets its separator too.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace zob

/*
 * Replaces a path's extension as text, without disk access.
 */
#include "projectfile_disk.h"

namespace zob {

std::string change_file_ext(const std::string& path, const std::string& ext) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot in a folder name is no extension: "v1.2/plan" gets ext appended.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace zob

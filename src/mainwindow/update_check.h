#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zob {

// The question of the start-up update check, when the version list offers a version newer than the
// program's own: line 1 must read exactly "Zobrelin versies:", line 2 must be greater than versie in
// an ordinal comparison of the texts; the further lines are the release notes. site is the name of
// the server that offers the installer. The list's bytes are in the Windows code page.
std::optional<std::string> update_question(std::string_view versionList, const std::string& versie,
                                           const std::string& site);

} // namespace zob

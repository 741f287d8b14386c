/*
 * Turns the raw bytes of a version list into the Dutch question for the user, or into nothing when
 * there is no newer version to offer.
 */
#include "update_check.h"

#include "model/projectfile_format.h"
#include "user_files.h"

#include <vector>

namespace zob {

std::optional<std::string> update_question(std::string_view versionList, const std::string& versie,
                                           const std::string& site) {
    const std::vector<std::string> lines = text_lines(cp1252_to_utf8(versionList));
    if (lines.size() < 2 || lines[0] != "Zobrelin versies:" || !(lines[1] > versie))
        return std::nullopt;
    std::string notes;
    for (std::size_t i = 2; i < lines.size(); ++i)
        notes += lines[i] + "\r";
    return "Er is een nieuwe versie (" + lines[1] + ") van Zobrelin beschikbaar\r\rop " + site +
           ": \"Zobrelin.exe\"  \r" + notes + "\r\rWilt u dit installatie-bestand downloaden?\r";
}

} // namespace zob

#pragma once

#include <QUrl>

#include <string>

namespace zob {

// The user's settings live under the organisation and application "Zobrelin"
// (~/.config/Zobrelin/Zobrelin.conf).

// The address of the instruction-video playlist that the about box links to (key "help/playlist");
// empty when none is set or the setting is no web address.
std::string instruction_video_playlist();

// The addresses of the start-up update check: the version list (key "update/versionlist") and the
// installer (key "update/installer"). Only https addresses count; an empty or other address is empty,
// which switches the check off.
QUrl update_version_list_address();
QUrl update_installer_address();

} // namespace zob

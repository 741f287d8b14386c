#pragma once

#include <string>

namespace zob {

// The address of the instruction-video playlist that the about box links to, from the user's settings
// (key "help/playlist" of the organisation and application "Zobrelin"); empty when none is set or the
// setting is no web address.
std::string instruction_video_playlist();

} // namespace zob

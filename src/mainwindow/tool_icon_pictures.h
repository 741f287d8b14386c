#pragma once

#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace zob {

// The pictures of the tool bar buttons, drawn: polygon and rectangle tell the two "gebied" and the two
// "trappenhuis" buttons apart. The build draws them once (make_tool_icons) into the pixels the program
// shows, so that a start of the program does not draw them, nor load the fonts of their letters.
inline constexpr int kToolIconSize = 24;

// The commands that have a picture.
std::vector<std::string> tool_icon_commands();

// The picture of command at scale (1 or 2) as premultiplied ARGB; a null image for a command without one.
QImage draw_tool_icon(std::string_view command, int scale);

} // namespace zob

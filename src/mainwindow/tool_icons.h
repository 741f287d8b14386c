#pragma once

#include <QIcon>

#include <string_view>

namespace zob {

// The picture of a tool bar button, by its command: polygon and rectangle tell the two "gebied" and
// the two "trappenhuis" buttons apart. A null icon for a command without one.
QIcon tool_icon(std::string_view command);

} // namespace zob

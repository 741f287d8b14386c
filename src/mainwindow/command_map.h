#pragma once

#include <span>

namespace zob {

// One item of the menu bar; an item without caption is a separator.
struct MenuCommand {
    const char* menu;
    const char* caption;
    const char* shortcut;
    const char* handler;
    const char* hint;
};

// One button of the tool bar row, left to right.
struct ToolCommand {
    const char* caption;
    const char* hint;
    const char* command;
};

// The menus in their order; the window builds its menu bar from this table and enables an item only
// when a handler of that name is connected.
std::span<const MenuCommand> menu_commands();

// The tool bar buttons in their order.
std::span<const ToolCommand> tool_commands();

} // namespace zob

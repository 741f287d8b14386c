#pragma once

#include "drawing/key_commands.h"

#include <memory>

namespace zob {

class MainWindow;

// The drawing's keys in the main window: the window's part of the key commands and the engine's
// key-down event. While it exists the engine's key events reach this window's model.
struct WindowKeys {
    WindowKeys(MainWindow& window, DrawingContext context, EditState& edit, EditControls& editControls,
               ResultsView& results);
    ~WindowKeys();
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    std::unique_ptr<KeyControls> controls;
    KeyCommands commands;
};

} // namespace zob

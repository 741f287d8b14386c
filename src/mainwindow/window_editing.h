#pragma once

#include "drawing/apply_edit.h"
#include "drawing/canvas_callbacks.h"
#include "side_panel_controls.h"

#include <memory>

namespace zob {

// Selecting and editing in the main window: the working state, the side panel's controls, the
// engine's selection, move, property and mouse events, and the apply bar's commands. While it exists
// those events of the engine reach this window's model.
struct WindowEditing {
    WindowEditing(DrawingContext context, std::unique_ptr<WindowEditControls> controls);
    ~WindowEditing();
    WindowEditing(const WindowEditing&) = delete;
    WindowEditing& operator=(const WindowEditing&) = delete;

    EditState state;
    std::unique_ptr<WindowEditControls> controls;
    CanvasCallbacks callbacks;
    SidePanelCommands commands;
};

} // namespace zob

#pragma once

#include "drawing/drawing_context.h"
#include "drawing/drawing_tools.h"
#include "drawing/results_view.h"
#include "window_drawing_controls.h"

#include <QTimer>

#include <memory>

namespace zob {

// The main window's drawing tools and results view, the controls they work through and the deferred
// sync timer. While it exists the engine's entity-added and mouse-up events reach this window's model.
struct WindowDrawing {
    WindowDrawing(Model& model, Calculation& calc, DrawState& state, UserInterface& ui,
                  std::unique_ptr<WindowDrawingControls> windowControls);
    ~WindowDrawing();
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    // Ends the pairing of pasted copies with the copy list once the user lets go of the mouse.
    void MouseUpProc();

    std::unique_ptr<WindowDrawingControls> controls;
    DrawingContext context;
    DrawingTools tools;
    ResultsView results;
    // The deferred sync after the engine has erased the selection (10 ms, started by the Delete key).
    QTimer Timer1;
};

} // namespace zob

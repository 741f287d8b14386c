/*
 * Passes the engine's selection, move, property and mouse events on to the callbacks, leaving out
 * the arguments they do not take. The callbacks and the apply bar's commands are built on the same
 * state and controls, which are declared before them and therefore exist first.
 */
#include "window_editing.h"

#include "cad/lc_api.h"

namespace zob {

WindowEditing::WindowEditing(DrawingContext context, std::unique_ptr<WindowEditControls> windowControls)
    : controls(std::move(windowControls)), callbacks(context, state, *controls),
      commands(context, state, *controls) {
    lcOnEventSelection([this](int, int, int flag, int, int, int count) { callbacks.Selection(flag, count); });
    lcOnEventEntMove([this](int h, double dx, double dy, int) { callbacks.EventEntMove(h, dx, dy); });
    lcOnEventGripMove([this](int, double, double, int) { callbacks.EventGripMove(); });
    lcOnEventEntProp([this](int h, int property) { callbacks.EventEntProp(h, property); });
    lcOnEventMouseDown([this](int wnd, int button, int, int px, int py, double x, double y) {
        callbacks.MouseDownProc(wnd, button, px, py, x, y);
    });
    lcOnEventMouseMove([this](int, int, int, int, int, double x, double y) { callbacks.EventMouseMove(x, y); });
    lcOnEventMouseDblClk([this](int, int, int, int, int, double x, double y) { callbacks.MouseDblClkProc(x, y); });
}

// This body runs before the members are destroyed, so the engine drops its callbacks while the
// objects they use still exist.
WindowEditing::~WindowEditing() {
    lcOnEventSelection(nullptr);
    lcOnEventEntMove(nullptr);
    lcOnEventGripMove(nullptr);
    lcOnEventEntProp(nullptr);
    lcOnEventMouseDown(nullptr);
    lcOnEventMouseMove(nullptr);
    lcOnEventMouseDblClk(nullptr);
}

} // namespace zob

#pragma once

#include "cad/input_event.h"
#include "cad/lc_api.h"

#include <utility>
#include <vector>

namespace zob::test {

// Input for the next command of the engine's window, given in drawing coordinates: the command takes
// it from the queue once it runs.

// One mouse event of the engine's window at a point of the drawing.
inline cad::InputEvent input_at(int wnd, cad::InputEvent::Type type, double x, double y,
                                int button = cad::kLeftButton) {
    cad::InputEvent e;
    e.type = type;
    e.button = button;
    e.pixel = lcWndPixelOf(wnd, x, y);
    return e;
}

inline void queue_click(int wnd, double x, double y, int button = cad::kLeftButton) {
    for (auto type : {cad::InputEvent::Type::Press, cad::InputEvent::Type::Release})
        lcWndQueueInput(wnd, input_at(wnd, type, x, y, button));
}

inline void queue_escape(int wnd) {
    cad::InputEvent esc;
    esc.type = cad::InputEvent::Type::Key;
    esc.key = LC_KEY_ESCAPE;
    lcWndQueueInput(wnd, esc);
}

// Left clicks at the points followed by Esc, which ends the command.
inline void queue_clicks_and_escape(int wnd, const std::vector<std::pair<double, double>>& points) {
    for (auto [x, y] : points)
        queue_click(wnd, x, y);
    queue_escape(wnd);
}

} // namespace zob::test

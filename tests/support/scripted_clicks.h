#pragma once

#include "cad/input_event.h"
#include "cad/lc_api.h"

#include <utility>
#include <vector>

namespace zob::test {

// Left clicks at drawing points followed by Esc, kept for the next command of the engine's window.
inline void queue_clicks_and_escape(int wnd, const std::vector<std::pair<double, double>>& points) {
    for (auto [x, y] : points)
        for (auto type : {cad::InputEvent::Type::Press, cad::InputEvent::Type::Release}) {
            cad::InputEvent e;
            e.type = type;
            e.button = cad::kLeftButton;
            e.pixel = lcWndPixelOf(wnd, x, y);
            lcWndQueueInput(wnd, e);
        }
    cad::InputEvent esc;
    esc.type = cad::InputEvent::Type::Key;
    esc.key = LC_KEY_ESCAPE;
    lcWndQueueInput(wnd, esc);
}

} // namespace zob::test

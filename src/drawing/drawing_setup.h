#pragma once

#include "draw_state.h"

namespace zob {

// The engine switches every drawing of the program works with (grips, selection, highlight).
void put_engine_switches();

// A new drawing in the window with the program's settings, text style and line types; it becomes the
// state's drawing and view. "Nieuw" and "Herteken model" both start from it.
int make_drawing(DrawState& state);

} // namespace zob

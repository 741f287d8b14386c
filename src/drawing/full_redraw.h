#pragma once

#include "drawing/drawing_context.h"

namespace zob {

// Gives the drawing state the scenario list's items as the window shows them: the redraw's
// most-passed values walk the scenarios in that order.
void take_scenario_items(DrawingContext& ctx);

// The full redraw (action toolbutton6) with the scenario list's items as the window shows them.
void full_redraw(DrawingContext& ctx);

} // namespace zob

#pragma once

#include "drawing/drawing_context.h"

namespace zob {

// The full redraw (action toolbutton6) with the scenario list's items as the window shows them.
void full_redraw(DrawingContext& ctx);

} // namespace zob

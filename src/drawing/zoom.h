#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The window's part of the drawing shown by the zoom command: the model's extents with a small margin.
struct ZoomBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// The extents of the live areas, connections and labels with a twentieth of the width on the right,
// half of that on the left and a twentieth of the height above and below.
ZoomBox model_zoom_box(const Model& model);

// The zoom command (action toolbutton17): an empty model shows a fixed rectangle and is not redrawn;
// otherwise the window fits the model, or everything in the drawing when floor plans are present, and
// the layer check and the full redraw follow.
void toolbutton17Execute(Model& model, const Calculation& calc, DrawState& state);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The full redraw (action toolbutton6): labels of areas and connections with the values of the shown
// scenario and step, free labels, direction arrows, line types, colours and weights, floor plans shown
// or hidden, drawing order, regeneration and repaint. It works on the entities that exist and creates
// only pooled labels, arrows and the texts of labels just drawn.
void toolbutton6Execute(Model& model, const Calculation& calc, DrawState& state);

} // namespace zob

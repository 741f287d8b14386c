#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The full redraw (action toolbutton6): labels of areas and connections with the values of the shown
// scenario and step, free labels, direction arrows, line types, colours and weights, floor plans shown
// or hidden, drawing order, regeneration and repaint. It works on the entities that exist and creates
// only pooled labels, arrows and the texts of labels just drawn.
//
// When nothing in the drawing changed since the last redraw, and nothing but what the labels and arrows
// show changed in the model, only the texts, colours, places and background boxes of the labels that
// differ and the arrows that moved or turned are written: the rest would be written with the values it
// already has.
void toolbutton6Execute(Model& model, const Calculation& calc, DrawState& state);

// Whether the last redraw wrote only what differed from the one before.
bool last_redraw_partial(const DrawState& state);
// The next redraw writes everything again.
void forget_redraw(DrawState& state);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "drawing/drawing_controls.h"
#include "model/model.h"
#include "model/user_interface.h"

namespace zob {

// Everything the drawing tools and the results view act on: the model, the calculation's state, the
// hold on the drawing engine, the user interface of the core and the window's controls.
struct DrawingContext {
    Model& model;
    Calculation& calc;
    DrawState& state;
    UserInterface& ui;
    DrawingControls& controls;
};

} // namespace zob

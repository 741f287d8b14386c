#pragma once

#include "calculation/calc_state.h"
#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The area colouring of the results view: every live area and stairwell part gets its outline colour
// (the fire area red, its fire zone B0 dark red, protected routes green, stairwell parts lilac, other
// areas green) and line weight, and its handle in hEnt; the fire zone is brought on top, then the
// protected routes, then the stairwell parts. Ends with nothing selected.
void kleur_gebieden(Model& model, const Calculation& calc, const DrawState& state);

} // namespace zob

#pragma once

#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The next arrow of the pool (model.bol_ids), shown. Returns its handle.
int get_pijl(Model& model, const DrawState& state);

// The direction arrows of connection index: "heen" at its end, "terug" at its start (none for an exit).
// Their handles go to lcPijlIndexheen and lcPijlindexterug; whether they stay shown is the redraw's
// choice.
void draw_pijlen(Model& model, const DrawState& state, int index);

} // namespace zob

#pragma once

#include "drawing/draw_state.h"
#include "drawing/drawing_controls.h"
#include "model/model.h"

namespace zob {

// The engine's entity-added event: what the user has just drawn with a tool becomes its record with
// defaults and a generated name (a line a connection or exit, a rectangle or closed polyline an area or
// stairwell part, the label tool's rectangle a free label), and during the copy command each pasted
// entity becomes a copy of the record it was copied from (model.copylijst, advanced by
// state.glob_teller). Sets the entity's colour and line weight. Creates nothing while the program adds
// entities itself (model.save_draw).
void EventAddEntity(Model& model, DrawState& state, DrawingControls& controls, int hEnt);

// The number for a new connection name, once the new connection has been counted: from the count + 1,
// the first number whose digits followed by a blank occur in no connection name framed by blanks.
int get_new_Vnummer(const Model& model);
// The same over the areas and stairwell parts together.
int get_new_Gnummer(const Model& model);

} // namespace zob

#pragma once

#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// Copies the geometry of every live area, label and connection and of every floor plan from its entity
// into its record, then works out the ends of every connection (calc_connecties). A moved connection end
// marks the model changed and the results stale; nothing else does. Records whose entity no longer
// exists keep their values.
void vastleggen_coords(Model& model, const DrawState& state);

// Copies the end points of connection index from its line, without marking anything, and works out its
// ends. A deleted connection is left alone.
void get_linecoords(Model& model, const DrawState& state, int index);

} // namespace zob

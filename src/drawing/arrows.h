#pragma once

#include "drawing/draw_state.h"
#include "model/model.h"

namespace zob {

// The four corners of an arrow, in the order its polyline takes them.
struct ArrowCorners {
    double x[4] = {};
    double y[4] = {};
    bool operator==(const ArrowCorners&) const = default;
};

// Where the direction arrows of a connection go: "heen" at its end, "terug" at its start (none for an
// exit).
struct ConnectionArrows {
    ArrowCorners heen;
    ArrowCorners terug;
    bool hasTerug = false;
};
ConnectionArrows pijl_hoeken(const Model& model, const TVerbinding& v);

// The next arrow of the pool (model.bol_ids), shown. Returns its handle.
int get_pijl(Model& model, const DrawState& state);

// The direction arrows of connection index: "heen" at its end, "terug" at its start (none for an exit).
// Their handles go to lcPijlIndexheen and lcPijlindexterug; whether they stay shown is the redraw's
// choice. Returns where they went.
ConnectionArrows draw_pijlen(Model& model, const DrawState& state, int index);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

namespace zob {

// Stores the persons in every area and the passers of every connection into the slot of the current
// time, for the scenario m.brand_Gindex. Second-run values are stored only with c.cb_show2derun.
void store_viewgegevens(Model& m, Calculation& c);

} // namespace zob

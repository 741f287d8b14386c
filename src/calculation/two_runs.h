#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

// What passes from the first run of a scenario to the second, and the fire rules of the second run:
// smoke-filled fire-zone connections close, and fire-zone areas are emptied at 60 s.

namespace zob {

// Keeps the net first-run passers of every connection per direction.
void store_Vpasses(Model& m, Calculation& c);

// Caps every internal connection per direction at its net first-run passers.
void load_Vpasses(Model& m, Calculation& c);

// Closes the connections of fire-zone areas whose smoke-filling time has passed (second run only).
void branddichtnavultijd(Model& m, Calculation& c);

// Sends the persons of fire-zone area g out through its own exits at 60 s.
void verdeel_brandruimte_2derun_uitgang(Model& m, Calculation& c, int g);

// Empties fire-zone area g into its neighbours and exits at 60 s.
void verdeel_brandruimte_2derun(Model& m, Calculation& c, int g);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

// The end criteria tested after every time step. They act only in the second run and only append
// issues; the run goes on.

namespace zob {

// Criteria 1 to 8 in their order, then the capacity criterion.
void check_ontruiming(Model& m, Calculation& c);

// Areas that hold more persons than they can receive after having had room in this run.
void check_bezetting(Model& m, Calculation& c);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"

namespace zob {

// Flow capacity of a connection in one direction, persons per second; 0 for a deleted connection.
// A passage type that matches no known type gives 0 and a message.
double bereken_dc(Model& m, Calculation& c, CalculationObserver& observer, int verbinding, bool heen);

// Stair flow rate in persons per metre of width per second, from the level difference of the ends.
double calc_trap_45_90(Model& m, Calculation& c, int verbinding);

// Rebuilds every area's inflow neighbours with their capacities.
void bereken_buren(Model& m, Calculation& c, CalculationObserver& observer);

// Height differences, capacities, run caps and door caps of every live connection; clears the pass
// counters.
void dc_verbindingen(Model& m, Calculation& c, CalculationObserver& observer);

// Per-step caps and run resets before a run.
void pre_rekenen(Model& m, Calculation& c);

// Receiving capacity of every area; needs the suction network.
void calc_opvangcap(Model& m, Calculation& c);

} // namespace zob

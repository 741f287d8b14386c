#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"

// The time-step loops of a scenario: the first run as a whole (at most 60 steps of 30 s) and the
// second run one step at a time under the driver, with the per-step snapshot, the step capacities and
// the recomputation of a step whose suction zones ran empty while capacity was left.

namespace zob {

// Number of steps of the first run.
inline constexpr int kStappenEersteRun = 60;

// Prepares a run: persons back to their start values, caps from the model, time 0.
void rekenen_voorbereiden(Model& m, Calculation& c, CalculationObserver& observer);

// Step start (phasing, quarantine released, snapshot) and step end (fresh step capacities).
void pre_tijdstap(Model& m, Calculation& c);
void post_tijdstap(Model& m, Calculation& c);

// The shortfall in persons of suction zone z in this step: 0 unless the zone ran empty.
int zone_tekort(Model& m, Calculation& c, CalculationObserver& observer, int z);

// Back to the step-start state.
void model_dt_terug(Model& m, Calculation& c);

// Re-divides the step capacity of short zone z over its suction connections.
void bepaal_verdeling_zuigverbindingen(Model& m, Calculation& c, int z);

// The first run of the current scenario.
void rekenen(Model& m, Calculation& c, CalculationObserver& observer);

// One step of the second run.
void rekenen_totaal(Model& m, Calculation& c);

// The progress text of the first run at time tijd: "033/100" at 600 s.
std::string voortgang_eerste_run(int tijd);

} // namespace zob

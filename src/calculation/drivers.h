#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"
#include "model/user_interface.h"

#include <string>
#include <vector>

// The calculation drivers behind "Alle scenarios", "1 scenario" and Stop. They run on the window's
// thread and let it handle its events between steps through the interface; Stop only asks the run to
// end, the driver itself returns the window to its idle state.

namespace zob {

// "Alle scenarios" (key T).
void all_btn_allClick(Model& m, Calculation& c, UserInterface& ui);

// "1 scenario" (key R): the scenario now selected, m.brand_Gindex.
void een_btn_allClick(Model& m, Calculation& c, UserInterface& ui);

// The driver: checks, analysis, and every scenario in its two runs. Does nothing while a calculation
// runs. An error ends the calculation, returns the window to idle and is reported.
void btn_allClick(Model& m, Calculation& c, UserInterface& ui);

// Preparation and first run of scenario m.brand_Gindex, then the set-up of its second run.
void button3Click(Model& m, Calculation& c, UserInterface& ui);

// Stop: the running calculation ends at its next second-run step.
void btn_stopClick(Calculation& c);

// Choice of the calculation method.
void cbRekenmethodeChange(Model& m, Calculation& c, int itemIndex);

// A scenario can be computed: the scenario without fire, or a live ordinary area that is no protected
// escape route and takes part in the calculation.
bool scenario_geschikt(const Model& m, int index);

// Entries 0..nrgebieden, entry 0 (no fire) first, the others sorted by name.
std::vector<Tnaam> scenariolijst(const Model& m);

} // namespace zob

#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"

#include <optional>
#include <string>
#include <vector>

// The calculation of the scenarios of a model behind one narrow call. It knows no window: the busy
// state, the sync from the drawing and every control around a run belong to the caller, which hears
// of the run through a CalculationObserver.

namespace zob {

// How compute_scenarios ended.
enum class CalculationEnd {
    // The model cannot be computed at all; the message was given and the issue listed.
    Refused,
    // The model checks found issues; no scenario was computed.
    CheckIssues,
    // The preparation of a scenario stopped the calculation (globstop).
    EndedEarly,
    // The observer asked to stop before a second-run step.
    Stopped,
    // Every scenario was computed; the results are up to date.
    Completed,
};

// Why a model cannot be computed at all: the message for the user, the issue for the issues list and
// the area it concerns (0 for none).
struct Refusal {
    std::string message;
    std::string issue;
    int area = 0;
};

// A model with too few areas or connections, without persons, with a negative persons count or with
// more persons than a run may hold is refused; nothing when it can be computed.
std::optional<Refusal> refusal_of(const Model& m);

// Records a refusal: the calculation stops and the issue goes into the issues list.
void record_refusal(Model& m, Calculation& c, const Refusal& refusal);

// Computes scenario `scenario` of the model (an area index, 0 without fire), or every eligible
// scenario when it is -1, and stores the results per area and connection. The issues list is emptied
// first and receives the model checks' and the end criteria's issues. The caller has synced the
// records from the drawing. An error ends the calculation with its state reset and is passed on.
CalculationEnd compute_scenarios(Model& m, Calculation& c, int scenario, CalculationObserver& observer);

// Preparation and first run of scenario m.brand_Gindex, then the set-up of its second run.
void button3Click(Model& m, Calculation& c, CalculationObserver& observer);

// Choice of the calculation method.
void cbRekenmethodeChange(Model& m, Calculation& c, int itemIndex);

// A scenario can be computed: the scenario without fire, or a live ordinary area that is no protected
// escape route and takes part in the calculation.
bool scenario_geschikt(const Model& m, int index);

// Entries 0..nrgebieden, entry 0 (no fire) first, the others sorted by name.
std::vector<Tnaam> scenariolijst(const Model& m);

// The name of a scenario in the scenario list: "ontruiming zonder brand" or the fire area's name.
std::string scenario_name(const Model& m, int scenario);

} // namespace zob

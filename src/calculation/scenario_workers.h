#pragma once

#include "calculation/calc_state.h"
#include "calculation/calculation_observer.h"
#include "model/model.h"

#include <functional>
#include <vector>

// "Alle scenarios" on several cores. Given the analysed model, every scenario's run depends on the
// model and the scenario alone, so workers run the scenarios each on a copy of the model and of the
// calculation's state, while the calling thread passes their progress on to the observer in
// scenario order, as a run one by one would report it, and merges results and issues of each scenario
// once its reports are passed on, and at the end the state the last scenario leaves. Nothing else of
// the model is touched during the run.

namespace zob {

// A scenario to run: its index, the progress share once it begins and how many scenarios have begun
// with it.
struct ScenarioTask {
    int scenario = 0;
    int percent = 0;
    int begun = 0;
};

enum class CalculationEnd;

// Runs one scenario (m.brand_Gindex set) storing into block; what compute_scenario does.
using ScenarioRun = std::function<CalculationEnd(Model& m, Calculation& c, CalculationObserver& observer,
                                                 ScenarioBlock& block)>;

// Runs the tasks in list order on `workers` threads. Reports ScenarioBegins for each and passes every
// report, message and stop poll of the runs on in order; a stop asked for ends every run at its next
// poll. The model ends as a run one by one leaves it: the results of the scenarios begun, their
// issues in order, brand_Gindex and the records' working fields of the last scenario with what earlier
// scenarios left in them, and c its state (apart from the pull's scratch lists). Returns how the last
// scenario begun ended; an error of that scenario is passed on.
CalculationEnd run_scenarios_on_workers(Model& m, Calculation& c, const std::vector<ScenarioTask>& tasks,
                                        CalculationObserver& observer, unsigned workers, const ScenarioRun& run);

} // namespace zob

/*
 * Runs evacuation calculations scenario by scenario and reports progress to an observer.
 * compute_scenarios wraps compute_all, which refuses or checks the model, builds a task list from
 * the eligible areas and works it off on worker threads or one after the other. For each task,
 * compute_scenario has button3Click prepare the scenario and do its first run, then steps through
 * the second run until it is done or stopped. The state travels in Model and Calculation:
 * brand_Gindex names the current scenario, tijd is its clock, glob_2derun tells the runs apart,
 * and globstop signals an end from inside the calculation.
 */
#include "calculation/drivers.h"

#include "calculation/analysis.h"
#include "calculation/capacities.h"
#include "calculation/checked_access.h"
#include "calculation/end_criteria.h"
#include "calculation/fire_zones.h"
#include "calculation/person_counts.h"
#include "calculation/result_store.h"
#include "calculation/run_log.h"
#include "calculation/scenario_workers.h"
#include "calculation/time_steps.h"
#include "calculation/two_runs.h"
#include "model/issues.h"
#include "model/sorting.h"

#include <thread>

namespace zob {

namespace {

using Stage = CalculationProgress::Stage;

std::string scenario_progress_text(const Model& m) {
    if (m.brand_Gindex == 0)
        return "Ontruiming zonder brand : " + gebied(m, 0).naam;
    return "brandruimte : " + gebied(m, m.brand_Gindex).naam;
}

void report_scenario_text(const Model& m, const Calculation& c, CalculationObserver& observer) {
    observer.progress({Stage::Scenario, m.brand_Gindex, c.progress_percent, scenario_progress_text(m)});
}

// The end of a scenario's second run: its last step, or everybody out.
bool scenario_done(const Model& m, const Calculation& c) {
    if (c.globstop)
        return true;
    // Times are in seconds. Without fire the end is maxstappen blocks of 30 s, so maxstappen 20
    // ends at 600; with fire it is 360 whatever maxstappen says.
    return m.brand_Gindex == 0 ? c.tijd >= c.maxstappen * 30 : c.tijd >= 360;
}

// A scenario of the list takes part: it is eligible and, for one scenario, the one asked for.
bool takes_part(const Model& m, const Calculation& c, const Tnaam& s) {
    return scenario_geschikt(m, s.index) && (c.single_scenario < 0 || s.index == c.single_scenario);
}

// The number the progress divides by: the eligible scenarios, or 2 for one scenario.
int scenario_number(const Model& m, const Calculation& c, const std::vector<Tnaam>& lijst) {
    // One scenario is task number 1, so dividing by 2 shows it at 50 percent.
    if (c.single_scenario != -1)
        return 2;
    int number = 0;
    for (const Tnaam& s : lijst)
        if (scenario_geschikt(m, s.index))
            ++number;
    return number;
}

// The analysis and the model checks; false when the checks found issues.
bool analyse_model(Model& m, Calculation& c, CalculationObserver& observer) {
    pre_check(m, c, observer);
    if (m.nrfouten == 0)
        return true;
    c.nr_scenarios = 0;
    c.globstop = true;
    return false;
}

// The scenario's block of results, looked up once for all its stores; when the scenario ends in any
// way, the room reserved beyond what it wrote is given back.
class ScenarioResults {
public:
    // The pointer in c must be set before the scenario's first store and must not outlive this
    // object, so the object is created first in compute_scenario.
    ScenarioResults(Calculation& c, ScenarioBlock& block) : c_(c), block_(block) { c_.scenario_results = &block_; }
    ~ScenarioResults() {
        c_.scenario_results = nullptr;
        block_.trim();
    }
    ScenarioResults(const ScenarioResults&) = delete;
    ScenarioResults& operator=(const ScenarioResults&) = delete;

private:
    Calculation& c_;
    ScenarioBlock& block_;
};

// Both runs of scenario m.brand_Gindex with their results stored into block.
CalculationEnd compute_scenario(Model& m, Calculation& c, CalculationObserver& observer, ScenarioBlock& block) {
    const ScenarioResults results(c, block);
    bepaal_max_standtijd(m, c);
    button3Click(m, c, observer);
    // button3Click clears globstop on entry, so a set flag here was raised by the preparation or
    // the first run.
    if (c.globstop)
        return CalculationEnd::EndedEarly;

    store_viewgegevens(m, c);
    c.globstop = false;
    // The stop request is polled before each step, never within one. scenario_done is asked only
    // after a step, so at least one second-run step is computed unless a stop comes first.
    do {
        if (observer.stopRequested()) {
            c.globbreak = true;
            return CalculationEnd::Stopped;
        }
        report_scenario_text(m, c, observer);
        rekenen_totaal(m, c);
        store_viewgegevens(m, c);
        report_scenario_text(m, c, observer);
        check_ontruiming(m, c);
    } while (!scenario_done(m, c));
    return CalculationEnd::Completed;
}

CalculationEnd compute_all(Model& m, Calculation& c, int scenario, CalculationObserver& observer) {
    m.nrfouten = 0;
    c.tijd = 0;
    if (const std::optional<Refusal> refusal = refusal_of(m)) {
        observer.message(refusal->message);
        record_refusal(m, c, *refusal);
        return CalculationEnd::Refused;
    }
    c.single_scenario = scenario;
    c.globbreak = false;
    if (scenario == -1)
        m.brand_Gindex = 0;
    c.nr_scenarios = 0;
    if (!analyse_model(m, c, observer))
        return CalculationEnd::CheckIssues;

    const std::vector<Tnaam> lijst = scenariolijst(m);
    const int number = scenario_number(m, c, lijst);
    std::vector<ScenarioTask> tasks;
    for (const Tnaam& s : lijst)
        if (takes_part(m, c, s)) {
            // With 4 eligible scenarios the tasks get 25, 50, 75 and 100 percent. The divisor is
            // at least 1 here, because a task exists only for an eligible scenario.
            const int begun = static_cast<int>(tasks.size()) + 1;
            tasks.push_back({s.index, static_cast<int>(static_cast<long long>(begun) * 100 / number), begun});
        }

    // hardware_concurrency may return 0 when the count is unknown; the test for more than one
    // worker then leads to the sequential loop.
    const unsigned workers = c.scenario_workers > 0 ? c.scenario_workers : std::thread::hardware_concurrency();
    // The run's log is one file per run: with it, the scenarios go one after the other.
    if (scenario == -1 && !m.debuglog && workers > 1 && tasks.size() > 1) {
        const CalculationEnd end = run_scenarios_on_workers(m, c, tasks, observer, workers, compute_scenario);
        if (end == CalculationEnd::Completed)
            m.up_to_date = true;
        return end;
    }
    for (const ScenarioTask& t : tasks) {
        c.progress_percent = t.percent;
        observer.progress({Stage::ScenarioBegins, t.scenario, c.progress_percent, {}});
        m.brand_Gindex = t.scenario;
        c.nr_scenarios += 1;
        // The first scenario that does not complete ends the whole list, and up_to_date is then
        // not set.
        if (const CalculationEnd end = compute_scenario(m, c, observer, m.resultaten.write(t.scenario));
            end != CalculationEnd::Completed)
            return end;
    }
    m.up_to_date = true;
    return CalculationEnd::Completed;
}

} // namespace

std::optional<Refusal> refusal_of(const Model& m) {
    const long long personen = start_persons_total(m);
    if (m.nrverbindingen <= 1 || m.nrgebieden < 1 || personen == 0)
        return Refusal{personen == 0
                           ? "Geen personen aanwezig in model: berekening afgebroken!"
                           : "Te weinig gebieden/verbindingen/uitgangen aanwezig: berekening afgebroken!",
                       "Te weinig gebieden, verbindingen of personen aanwezig", 0};
    if (const PersonsRefusal p = persons_refusal(m); !p.text.empty())
        return Refusal{p.text, p.text, p.area};
    return std::nullopt;
}

void record_refusal(Model& m, Calculation& c, const Refusal& refusal) {
    c.globstop = true;
    add_issue(m, 0, refusal.area, 0, refusal.issue, c.tijd, m.brand_Gindex);
}

CalculationEnd compute_scenarios(Model& m, Calculation& c, int scenario, CalculationObserver& observer) {
    try {
        return compute_all(m, c, scenario, observer);
    } catch (...) {
        // Whatever stopped the run, the next one starts from a clean state.
        c.globstop = true;
        c.globrestrun = false;
        m.up_to_date = false;
        throw;
    }
}

bool scenario_geschikt(const Model& m, int index) {
    // Index 0 is no area, so it must be answered before the lookup below.
    if (index == 0)
        return true;
    const Tgebied& g = gebied(m, index);
    return g.soort == "gebied" && g.beschermdVR != "JA" && g.beschermdVR != "EXTRA" && !g.dummy && !g.deleted;
}

std::vector<Tnaam> scenariolijst(const Model& m) {
    std::vector<Tnaam> lijst(static_cast<std::size_t>(m.nrgebieden) + 1);
    for (int i = 0; i <= m.nrgebieden; ++i) {
        // Sorting moves the entries, so each carries its own area index; its position says nothing
        // about the area afterwards.
        lijst[static_cast<std::size_t>(i)].index = i;
        if (i > 0)
            lijst[static_cast<std::size_t>(i)].tekst = gebied(m, i).naam;
    }
    sorteer(lijst);
    return lijst;
}

std::string scenario_name(const Model& m, int scenario) {
    return scenario == 0 ? "ontruiming zonder brand" : gebied(m, scenario).naam;
}

// The order matters: dead ends and standing times are settled before pre_rekenen, and the first
// run is computed before glob_2derun is switched on. That flag enables the end criteria, so
// check_ontruiming reports nothing during the first run.
void button3Click(Model& m, Calculation& c, CalculationObserver& observer) {
    c.globstop = false;
    c.tijd = 0;
    c.glob_2derun = false;
    run_log_create(m, c);
    pre_check(m, c, observer);
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        v.doodeinde = false;
        // Cleared per scenario, because check_37_per_minute_doors skips a door once this is set.
        v.fout37pmin = false;
    }
    c.glob_doodeinde = deadend_checken(m, c);
    bepaal_max_standtijd(m, c);
    pre_rekenen(m, c);
    rekenen_voorbereiden(m, c, observer);
    c.tijd = 0;
    report_scenario_text(m, c, observer);

    c.logteller = 0;
    c.tijd = 0;
    c.glob_2derun = false;
    store_viewgegevens(m, c);
    rekenen(m, c, observer);

    c.glob_2derun = true;
    // The passes are put aside before the second preparation and loaded again after it, so the
    // store and the load must stay on either side of rekenen_voorbereiden.
    store_Vpasses(m, c);
    rekenen_voorbereiden(m, c, observer);
    store_viewgegevens(m, c);
    load_Vpasses(m, c);
}

void cbRekenmethodeChange(Model& m, Calculation& c, int itemIndex) {
    // Set before initRekenmodel, which gets the choice only through c.
    c.rekenmethode = itemIndex;
    initRekenmodel(m, c);
}

} // namespace zob

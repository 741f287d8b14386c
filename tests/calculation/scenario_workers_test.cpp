#include "calculation/analysis.h"
#include "calculation/calc_error.h"
#include "calculation/drivers.h"
#include "calculation/scenario_workers.h"
#include "model/issues.h"
#include "model/projectfile.h"
#include "support/building_generator.h"
#include "support/recording_ui.h"
#include "support/result_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// "Alle scenarios" runs its scenarios on several cores because, given the analysed model, a
// scenario's results depend on nothing another scenario leaves behind: each scenario computed on its
// own stores what the whole run stores for it. The run on workers must leave everything as the run
// one after the other does: results, issues in order, every progress report, message and stop poll in
// order, the records and the calculation's state as the last scenario leaves them, and a stop at the
// same poll.

namespace zob {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::string name;
    fs::path project;
    test::Gebouw gebouw;
};

std::vector<Case> cases() {
    std::vector<Case> uit{
        {"small_office", fs::path(ZOB_TEST_DATA) / "small_office.zbr", {}},
        // Stops at the model checks: no scenario runs.
        {"project_18", fs::path(ZOB_TEST_DATA) / "project_18.zbr", {}},
        {"kantoorgebouw", fs::path(ZOB_TEST_DATA).parent_path().parent_path() / "examples" / "kantoorgebouw.zbr", {}}};
    for (const test::Gebouw& g : {test::Gebouw{2, 4, 1}, test::Gebouw{3, 6, 2}, test::Gebouw{4, 9, 3},
                                  test::Gebouw{2, 30, 7}, test::Gebouw{3, 8, 5, true}})
        uit.push_back({"generated_" + std::to_string(g.verdiepingen) + "x" + std::to_string(g.gebiedenPerVerdieping) +
                           "_" + std::to_string(g.zaad) + (g.ontruimbaar ? "_evacuable" : ""),
                       {},
                       g});
    return uit;
}

void PrintTo(const Case& k, std::ostream* out) { *out << k.name; }

// Everything the calculation tells its observer and asks it, in the order it happens. A stop poll is
// answered by `stop` with the number of the poll (counted from 1).
class LoggingObserver : public CalculationObserver {
public:
    std::vector<std::string> log;
    int polls = 0;
    std::function<bool(int poll)> stop;

    void progress(const CalculationProgress& r) override {
        log.push_back("progress " + std::to_string(static_cast<int>(r.stage)) + " " + std::to_string(r.scenario) +
                      " " + std::to_string(r.percent) + " " + r.text);
    }
    bool stopRequested() override {
        ++polls;
        const bool ja = stop && stop(polls);
        log.push_back(std::string("poll ") + (ja ? "stop" : "go on"));
        return ja;
    }
    void message(const std::string& text) override { log.push_back("message " + text); }
};

// A model ready to compute, as the window has it after opening or drawing it.
struct Berekening {
    Model m;
    Calculation c;
    LoggingObserver observer;

    Berekening(const Case& k, unsigned workers) {
        if (k.project.empty()) {
            m = test::genereer_gebouw(k.gebouw);
        } else {
            m.init("/opt/zobrelin", ::testing::TempDir() + "/zob_scenario_workers");
            test::RecordingUi ui;
            ProjectData data;
            EXPECT_TRUE(read_inputfile(m, ui, k.project.string(), data)) << k.project;
        }
        initRekenmodel(m, c);
        start_personen(m, c);
        c.scenario_workers = workers;
    }
    CalculationEnd compute(int scenario) { return compute_scenarios(m, c, scenario, observer); }

    std::vector<int> begun() const {
        std::vector<int> uit;
        for (const std::string& line : observer.log)
            if (line.starts_with("progress 0 "))
                uit.push_back(std::stoi(line.substr(11)));
        return uit;
    }
};

std::vector<std::string> issues_of(const Model& m, int scenario) {
    std::vector<std::string> uit;
    for (const std::string& line : test::issue_lines(m))
        if (line.starts_with("issue " + std::to_string(scenario) + " "))
            uit.push_back(line);
    return uit;
}

// The records with every field, by position.
void expect_same_records(const Model& a, const Model& b) {
    ASSERT_EQ(a.nrgebieden, b.nrgebieden);
    ASSERT_EQ(a.nrverbindingen, b.nrverbindingen);
    ASSERT_EQ(a.gebieden.size(), b.gebieden.size());
    ASSERT_EQ(a.verbindingen.size(), b.verbindingen.size());
    for (std::size_t i = 0; i < a.gebieden.size(); ++i)
        EXPECT_TRUE(a.gebieden[i] == b.gebieden[i]) << "gebied " << i << " opvang_gebruikt " << a.gebieden[i].opvang_gebruikt << " against " << b.gebieden[i].opvang_gebruikt;
    for (std::size_t j = 0; j < a.verbindingen.size(); ++j)
        EXPECT_TRUE(a.verbindingen[j] == b.verbindingen[j])
            << "verbinding " << j << " rest " << a.verbindingen[j].rest_dtheen << "/" << a.verbindingen[j].rest_dtterug
            << " against " << b.verbindingen[j].rest_dtheen << "/" << b.verbindingen[j].rest_dtterug;
}

// The calculation's state; the pull's visited marks and spare tracks are scratch that each walk
// starts afresh, numbered by how many walks its thread made.
Calculation without_scratch(Calculation c) {
    c.pull.visited = {};
    c.pull.tracks = {};
    c.pull.tracksInUse = 0;
    return c;
}

// Everything a run leaves: the log of the observer, the records, the results, the issues list (with
// its room, which grows in steps), the model's run fields and the calculation's state.
void expect_same_end(Berekening& parallel, Berekening& een) {
    EXPECT_EQ(parallel.observer.log, een.observer.log);
    expect_same_records(parallel.m, een.m);
    EXPECT_TRUE(parallel.m.resultaten == een.m.resultaten);
    EXPECT_EQ(test::scenario_summaries(parallel.m), test::scenario_summaries(een.m));
    EXPECT_EQ(test::issue_lines(parallel.m), test::issue_lines(een.m));
    EXPECT_EQ(parallel.m.foutlijst.size(), een.m.foutlijst.size());
    EXPECT_EQ(parallel.m.brand_Gindex, een.m.brand_Gindex);
    EXPECT_EQ(parallel.m.up_to_date, een.m.up_to_date);
    EXPECT_EQ(parallel.m.globvultijd, een.m.globvultijd);
    const unsigned workers = parallel.c.scenario_workers;
    parallel.c.scenario_workers = een.c.scenario_workers;
    EXPECT_TRUE(without_scratch(parallel.c) == without_scratch(een.c));
    parallel.c.scenario_workers = workers;
}

class ScenarioWorkers : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioWorkers, EachScenarioOnItsOwnStoresWhatTheWholeRunStores) {
    Berekening alle(GetParam(), 1);
    if (alle.compute(-1) != CalculationEnd::Completed)
        GTEST_SKIP() << "no scenario runs";
    const std::vector<int> scenarios = alle.begun();
    ASSERT_GT(scenarios.size(), 1u);
    for (int s : scenarios) {
        Berekening een(GetParam(), 1);
        ASSERT_EQ(een.compute(s), CalculationEnd::Completed) << "scenario " << s;
        EXPECT_TRUE(een.m.resultaten[s] == alle.m.resultaten[s]) << "scenario " << s;
        EXPECT_EQ(issues_of(een.m, s), issues_of(alle.m, s)) << "scenario " << s;
        EXPECT_EQ(een.m.nrfouten, static_cast<int>(issues_of(een.m, s).size()));
    }
}

TEST_P(ScenarioWorkers, TheRunOnWorkersLeavesWhatTheRunOneByOneLeaves) {
    for (unsigned workers : {2u, 8u}) {
        Berekening een(GetParam(), 1);
        Berekening parallel(GetParam(), workers);
        // Twice on the same model: the second run finds the first one's results in the store and the
        // first one's leftovers in the records.
        for (int keer = 0; keer < 2; ++keer) {
            SCOPED_TRACE("workers " + std::to_string(workers) + ", run " + std::to_string(keer + 1));
            een.observer.log.clear();
            parallel.observer.log.clear();
            ASSERT_EQ(parallel.compute(-1), een.compute(-1));
            expect_same_end(parallel, een);
        }
    }
}

// A stop asked for at the n-th poll ends both runs there, with the same end: nothing is reported after
// it, the scenarios before it are complete and the stopped one holds what it had reached. Half of the
// stops come in a second run, where the stopped scenario and the later ones keep the first run's
// results.
TEST_P(ScenarioWorkers, StopEndsTheRunAtTheSamePollWithTheSameEnd) {
    Berekening teller(GetParam(), 1);
    if (teller.compute(-1) != CalculationEnd::Completed)
        GTEST_SKIP() << "no scenario runs";
    const int polls = teller.observer.polls;
    const std::vector<int> stops{1, 2, polls / 3, polls / 2 + 1, polls - 1, polls};
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const int poll = stops[k];
        const bool tweedeRun = k % 2 == 1;
        SCOPED_TRACE("stop at poll " + std::to_string(poll) + " of " + std::to_string(polls) +
                     (tweedeRun ? " of a second run" : ""));
        Berekening een(GetParam(), 1);
        Berekening parallel(GetParam(), 4);
        if (tweedeRun) {
            ASSERT_EQ(een.compute(-1), CalculationEnd::Completed);
            ASSERT_EQ(parallel.compute(-1), CalculationEnd::Completed);
            een.observer.log.clear();
            parallel.observer.log.clear();
        }
        for (Berekening* b : {&een, &parallel}) {
            b->observer.polls = 0;
            b->observer.stop = [poll](int n) { return n >= poll; };
        }
        ASSERT_EQ(een.compute(-1), CalculationEnd::Stopped);
        ASSERT_EQ(parallel.compute(-1), CalculationEnd::Stopped);
        EXPECT_EQ(parallel.observer.log.back(), "poll stop");
        EXPECT_EQ(parallel.observer.polls, poll);
        EXPECT_TRUE(parallel.c.globbreak);
        expect_same_end(parallel, een);
    }
}

// A scenario that ends the run early or with an error ends it there, as the run one by one would:
// the scenarios before it and it itself keep what they stored and listed, in order, the later ones
// (which workers may have computed ahead) leave nothing, and the error is passed on.
TEST(ScenarioWorkersEnd, AScenarioEndingTheRunCutsOffTheLaterOnes) {
    enum class Einde { EndedEarly, Error };
    for (Einde einde : {Einde::EndedEarly, Einde::Error}) {
        SCOPED_TRACE(einde == Einde::Error ? "error" : "ended early");
        Model m = test::genereer_gebouw({2, 4, 1});
        Calculation c;
        std::vector<ScenarioTask> tasks;
        for (int s = 0; s < 12; ++s)
            tasks.push_back({s, (s + 1) * 100 / 12, s + 1});
        const int laatste = 5;
        const ScenarioRun run = [&](Model& wm, Calculation&, CalculationObserver& o, ScenarioBlock& block) {
            const int s = wm.brand_Gindex;
            block.store_area(0, 1, 100 + s);
            add_issue(wm, 0, s, 0, "scenario " + std::to_string(s), 30, s);
            o.progress({CalculationProgress::Stage::Scenario, s, 0, "stap"});
            if (s == laatste && einde == Einde::Error)
                throw CalculationError("fout in scenario " + std::to_string(s));
            return s == laatste ? CalculationEnd::EndedEarly : CalculationEnd::Completed;
        };
        LoggingObserver observer;
        try {
            EXPECT_EQ(run_scenarios_on_workers(m, c, tasks, observer, 4, run), CalculationEnd::EndedEarly);
            EXPECT_EQ(einde, Einde::EndedEarly);
        } catch (const CalculationError& e) {
            EXPECT_EQ(einde, Einde::Error);
            EXPECT_EQ(std::string(e.what()), "fout in scenario 5");
        }
        std::vector<std::string> verwacht;
        for (int s = 0; s <= laatste; ++s) {
            verwacht.push_back("progress 0 " + std::to_string(s) + " " + std::to_string(tasks[s].percent) + " ");
            verwacht.push_back("progress 1 " + std::to_string(s) + " 0 stap");
        }
        EXPECT_EQ(observer.log, verwacht);
        EXPECT_EQ(m.brand_Gindex, laatste);
        EXPECT_EQ(c.nr_scenarios, laatste + 1);
        ASSERT_EQ(m.nrfouten, laatste + 1);
        for (int s = 0; s < 12; ++s) {
            EXPECT_EQ(m.resultaten.has(s), s <= laatste) << "scenario " << s;
            if (s <= laatste) {
                EXPECT_EQ(m.resultaten[s].personen(0, 1), 100 + s);
                EXPECT_EQ(m.foutlijst[static_cast<std::size_t>(s + 1)].foutstr, "scenario " + std::to_string(s));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buildings, ScenarioWorkers, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace zob
